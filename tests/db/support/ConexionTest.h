#pragma once
// The fixture of the database suites: each test gets a connection to a fresh
// database with Trazalia's schema, once per backend. Use
//   TEST_P(ConexionTest, Algo) { ... }  and  TRAZALIA_EN_CADA_BACKEND(ConexionTest);
// (tests/support/EnCadaBackend.h).
// A derived fixture works the same way.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "tests/db/support/CBaseDatosPrueba.h"
#include "tests/support/EnCadaBackend.h"

class ConexionTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        base_ = std::make_unique<CBaseDatosPrueba>(GetParam());
        if (!base_->Disponible()) GTEST_SKIP() << GetParam() << " no disponible (TRAZALIA_TEST_PG)";
        ASSERT_EQ(base_->AbrirConEsquema(db_), 0) << db_.GetErrorText();
    }

    // The integer column of the first row of select, or -1 when there is none.
    int Entero(const std::string& select, const std::string& columna) {
        ODynaset consulta;
        int valor = -1;
        if (consulta.Open(db_, select) != 0 || consulta.IsEOF()) return -1;
        consulta.GetFieldValue(columna, &valor);
        return valor;
    }
    int Contar(const std::string& tabla) {
        return Entero("SELECT COUNT(*) AS n FROM " + tabla, "n");
    }

    std::unique_ptr<CBaseDatosPrueba> base_;
    ODatabase db_;
};
