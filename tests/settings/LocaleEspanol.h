#pragma once
// Runs a test under es_ES.UTF-8, whose decimal separator is the comma, as a
// desktop user's locale may be; the previous locale comes back at the end.
// scripts/install-deps generates the locale.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

class CLocaleEspanol {
public:
    CLocaleEspanol() : anterior_(std::setlocale(LC_ALL, nullptr)) {
        activo_ = std::setlocale(LC_ALL, "es_ES.UTF-8") != nullptr;
    }
    ~CLocaleEspanol() { std::setlocale(LC_ALL, anterior_.c_str()); }
    CLocaleEspanol(const CLocaleEspanol&) = delete;
    CLocaleEspanol& operator=(const CLocaleEspanol&) = delete;

    bool Activo() const { return activo_; }

private:
    std::string anterior_;
    bool activo_ = false;
};

// Fails, not skips: a missing locale would hide the faults this guards against.
#define TRAZALIA_EN_LOCALE_ESPANOL(nombre) \
    CLocaleEspanol nombre;                 \
    ASSERT_TRUE(nombre.Activo()) << "falta el locale es_ES.UTF-8 (scripts/install-deps)"
