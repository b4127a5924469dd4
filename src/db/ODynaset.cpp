/*
 * Runs a SELECT through SOCI and keeps its whole result in memory, to be walked row by row. Open
 * holds the connection's mutex while it checks the connection, gathers the parameters named in the
 * text, executes and copies each row into flat buffers; the other methods then work on those
 * buffers alone. Errors are kept both here and on the connection. Call Open first, then loop on
 * IsEOF, GetFieldValue and MoveNext.
 */
#include "db/ODynaset.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>
#include <vector>

#include "db/CCelda.h"
#include "db/ErrorSoci.h"
#include "db/ODatabaseImpl.h"
#include "db/ParametrosNombrados.h"
#include "db/Soci.h"

struct ODynaset::Impl {
    std::vector<std::string> columnas;
    // Every row's cells one after another, and every text value in one
    // buffer: a few allocations for the whole result instead of one per row
    // and per text.
    std::vector<CCelda> celdas;
    // Cells refer to this buffer by offset and length, not by pointer, so it may reallocate while
    // rows are still being added.
    std::string textos;
    size_t numFilas = 0;
    // Index of the current row, from 0 to numFilas; equal to numFilas means past the end.
    size_t actual = 0;
    long numeroError = 0;
    std::string textoError;

    // Drops rows already read, so a failure halfway through leaves the cursor at its end instead
    // of showing part of a result.
    int Fallo(long numero, const std::string& texto) {
        celdas.clear();
        textos.clear();
        numFilas = 0;
        numeroError = numero;
        textoError = texto;
        return static_cast<int>(numero);
    }
    // The cell of the current row under columna, or null with the error set.
    const CCelda* Celda(const std::string& columna);
};

namespace {

std::string FechaComoTexto(const std::tm& fecha) {
    char texto[32];
    std::strftime(texto, sizeof texto, "%Y-%m-%d %H:%M:%S", &fecha);
    return texto;
}

CCelda Guardar(std::string& textos, const std::string& texto) {
    // A single text past 4 GB cannot come from these tables; it is cut there.
    const auto longitud = static_cast<std::uint32_t>(
        std::min<std::size_t>(texto.size(), std::numeric_limits<std::uint32_t>::max()));
    // The offset is taken before the append: with 5 bytes already stored, "abc" becomes offset 5,
    // length 3.
    const CCelda celda = CCelda::Texto(textos.size(), longitud);
    textos.append(texto, 0, longitud);
    return celda;
}

CCelda Leer(const soci::row& fila, size_t i, std::string& textos) {
    // Checked before any get, because SOCI throws when a null is fetched as a plain value.
    if (fila.get_indicator(i) == soci::i_null) return CCelda::Nula();
    switch (fila.get_properties(i).get_data_type()) {
        case soci::dt_string:
            return Guardar(textos, fila.get<std::string>(i));
        case soci::dt_double:
            return CCelda::Real(fila.get<double>(i));
        case soci::dt_integer:
            return CCelda::Entero(fila.get<int>(i));
        case soci::dt_long_long:
            return CCelda::Entero(fila.get<long long>(i));
        case soci::dt_unsigned_long_long:
            return CCelda::Entero(static_cast<long long>(fila.get<unsigned long long>(i)));
        case soci::dt_date:
            return Guardar(textos, FechaComoTexto(fila.get<std::tm>(i)));
        case soci::dt_blob:
        case soci::dt_xml:
            break;
    }
    // Binary and XML columns read as NULL, but still yield a cell, which keeps the row at its full
    // width.
    return CCelda::Nula();
}

// Adds exactly one cell per column; the index arithmetic in Celda depends on it.
void LeerFila(const soci::row& fila, std::vector<CCelda>& celdas, std::string& textos) {
    for (size_t i = 0; i < fila.size(); ++i) celdas.push_back(Leer(fila, i, textos));
}

}  // namespace

ODynaset::ODynaset() : impl_(std::make_unique<Impl>()) {}
ODynaset::~ODynaset() = default;

int ODynaset::Open(ODatabase& db, const std::string& sql) {
    // Comes before anything that can fail, so a reused cursor never keeps rows or errors of its
    // previous query.
    Close();
    ODatabase::Impl& base = ODatabase::Impl::De(db);
    std::lock_guard bloqueo(base.mutex);
    std::string texto;
    if (long numero = base.Comprobar(texto)) {
        base.AnotarError(numero, texto);
        return impl_->Fallo(numero, texto);
    }
    std::vector<std::string> nombres = ParametrosNombrados(sql);
    std::vector<OValor> valores;
    std::string faltante;
    // A name in the text without a value stops here, before the statement is sent.
    if (!base.Valores(nombres, valores, faltante)) {
        texto = "Falta el parámetro " + faltante + ".";
        base.AnotarError(ODatabase::kErrorParametro, texto);
        return impl_->Fallo(ODatabase::kErrorParametro, texto);
    }
    try {
        // Declared before the statement that writes into it, so it is destroyed after it.
        soci::row fila;
        soci::statement st(base.backend->Sesion());
        st.exchange(soci::into(fila));
        ODatabase::Impl::Enlazar(st, nombres, valores);
        st.alloc();
        st.prepare(sql, soci::details::st_one_time_query);
        st.define_and_bind();
        // execute(true) also fetches the first row, so the body runs before fetch is called; each
        // fetch overwrites the same fila, hence the copy.
        for (bool hay = st.execute(true); hay; hay = st.fetch()) {
            LeerFila(fila, impl_->celdas, impl_->textos);
            ++impl_->numFilas;
        }
        // SOCI describes the columns while executing, so their names can only be read afterwards.
        for (size_t i = 0; i < fila.size(); ++i)
            impl_->columnas.push_back(fila.get_properties(i).get_name());
    } catch (const soci::soci_error& e) {
        // soci_error derives from std::exception, so this handler has to stay ahead of the general
        // one.
        long numero = base.backend->NumeroError(e);
        base.AnotarError(numero, TextoError(e));
        return impl_->Fallo(numero, TextoError(e));
    } catch (const std::exception& e) {
        base.AnotarError(ODatabase::kErrorInterno, e.what());
        return impl_->Fallo(ODatabase::kErrorInterno, e.what());
    }
    base.AnotarExito();
    return 0;
}

bool ODynaset::IsEOF() const { return impl_->actual >= impl_->numFilas; }

void ODynaset::MoveNext() {
    // Stops at numFilas, so extra calls at the end do nothing.
    if (!IsEOF()) ++impl_->actual;
}

void ODynaset::Close() {
    impl_->columnas.clear();
    impl_->celdas.clear();
    impl_->textos.clear();
    impl_->numFilas = 0;
    impl_->actual = 0;
    impl_->numeroError = 0;
    impl_->textoError.clear();
}

// Not const, so that the const GetFieldValue overloads can record an error through impl_. A
// successful lookup leaves an earlier error in place until the next Open or Close.
const CCelda* ODynaset::Impl::Celda(const std::string& columna) {
    if (actual >= numFilas) {
        numeroError = ODatabase::kErrorSinFila;
        textoError = "No hay fila actual.";
        return nullptr;
    }
    // Cells lie row by row: with 3 columns, column 1 of row 2 is cell 2 * 3 + 1 = 7. When two
    // columns share a name, the first one wins.
    for (size_t i = 0; i < columnas.size(); ++i)
        if (strcasecmp(columnas[i].c_str(), columna.c_str()) == 0)
            return &celdas[actual * columnas.size() + i];
    numeroError = ODatabase::kErrorColumna;
    textoError = "No existe la columna " + columna + ".";
    return nullptr;
}

int ODynaset::GetFieldValue(const std::string& columna, int* valor) const {
    const CCelda* celda = impl_->Celda(columna);
    // On failure *valor is left untouched, so a caller's initial value survives.
    if (!celda) return static_cast<int>(impl_->numeroError);
    *valor = celda->ComoEntero(impl_->textos);
    return 0;
}

int ODynaset::GetFieldValue(const std::string& columna, double* valor) const {
    const CCelda* celda = impl_->Celda(columna);
    if (!celda) return static_cast<int>(impl_->numeroError);
    *valor = celda->ComoReal(impl_->textos);
    return 0;
}

int ODynaset::GetFieldValue(const std::string& columna, std::string* valor) const {
    const CCelda* celda = impl_->Celda(columna);
    if (!celda) return static_cast<int>(impl_->numeroError);
    *valor = celda->ComoTexto(impl_->textos);
    return 0;
}

long ODynaset::ErrorNumber() const { return impl_->numeroError; }

std::string ODynaset::GetErrorText() const { return impl_->textoError; }
