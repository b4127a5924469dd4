/*
 * Shares a list of queries, which may still be growing, between the caller's thread and one thread
 * per extra connection. Trabajar and Reclamar hand out the next index through siguiente_, Ejecutar
 * stores the outcome in hechas_, and Tomar gives it to the caller in order. mutex_ guards the
 * list, the outcomes and the counters but is released while a query runs; threads with nothing to
 * do sleep on listo_.
 */
#include "search/CLecturasEnParalelo.h"

#include <algorithm>

#include "db/ODatabase.h"
#include "db/ODynaset.h"

namespace {

// Queries read ahead of the caller per connection: enough to keep every
// connection busy, few enough that the rows waiting stay a handful of
// queries' worth.
constexpr std::size_t kAdelantoPorConexion = 2;

}  // namespace

// The caller's connection takes a share too, hence size - 1: 4 queries and otras = 7 open at most
// 3 more, and a single query opens none.
CLecturasEnParalelo::CLecturasEnParalelo(ODatabase& db, std::vector<std::string> sql, int otras)
    : CLecturasEnParalelo(db, std::min<int>(otras, static_cast<int>(sql.size()) - 1)) {
    for (std::string& texto : sql) Anadir(std::move(texto));
    Cerrar();
}

CLecturasEnParalelo::CLecturasEnParalelo(ODatabase& db, int otras) : db_(db) {
    if (db_.EnTransaccion()) otras = 0;
    for (int k = 0; k < otras; ++k) {
        auto conexion = db_.OtraConexion();
        if (!conexion) break;
        otras_.push_back(std::move(conexion));
    }
    // Threads start only when otras_ is complete, because Trabajar reads its size through Ventana.
    for (auto& conexion : otras_) hilos_.emplace_back([this, &c = *conexion] { Trabajar(c); });
}

CLecturasEnParalelo::~CLecturasEnParalelo() {
    {
        // Set under the mutex so that a thread between testing its condition and going to sleep
        // cannot miss the wake-up.
        std::lock_guard bloqueo(mutex_);
        parar_ = true;
    }
    listo_.notify_all();
    hilos_.clear();  // joins
}

int CLecturasEnParalelo::OtrasPorDefecto() {
    return std::max(0, static_cast<int>(std::thread::hardware_concurrency()) - 1);
}

std::size_t CLecturasEnParalelo::Cuantas() {
    std::lock_guard bloqueo(mutex_);
    return sql_.size();
}

void CLecturasEnParalelo::Anadir(std::string sql) {
    {
        std::lock_guard bloqueo(mutex_);
        sql_.push_back(std::move(sql));
        hechas_.emplace_back();
    }
    listo_.notify_all();
}

void CLecturasEnParalelo::Cerrar() {
    {
        std::lock_guard bloqueo(mutex_);
        cerrada_ = true;
    }
    listo_.notify_all();
}

std::optional<std::size_t> CLecturasEnParalelo::Reclamar(std::size_t hasta) {
    std::lock_guard bloqueo(mutex_);
    if (parar_ || siguiente_ >= std::min(hasta, sql_.size())) return std::nullopt;
    return siguiente_++;
}

void CLecturasEnParalelo::Ejecutar(ODatabase& conexion, std::size_t i) {
    std::string sql;
    {
        std::lock_guard bloqueo(mutex_);
        // Copied under the lock, as Anadir may reallocate sql_ while the query runs.
        sql = sql_[i];
    }
    Lectura lectura{std::make_unique<ODynaset>(), {}};
    if (lectura.filas->Open(conexion, sql) != 0) {
        lectura.error = conexion.ExplicarError();
        if (lectura.error.empty()) lectura.error = lectura.filas->GetErrorText();
    }
    {
        std::lock_guard bloqueo(mutex_);
        hechas_[i] = std::move(lectura);
    }
    listo_.notify_all();
}

void CLecturasEnParalelo::Trabajar(ODatabase& conexion) {
    for (;;) {
        std::optional<std::size_t> i;
        {
            std::unique_lock bloqueo(mutex_);
            // Waits while the caller is far behind or no query is waiting.
            const auto terminada = [&] { return cerrada_ && siguiente_ >= sql_.size(); };
            listo_.wait(bloqueo, [&] {
                return parar_ || terminada() ||
                       (siguiente_ < sql_.size() && siguiente_ < tomadas_ + Ventana());
            });
            if (parar_ || terminada()) return;
            i = siguiente_++;
        }
        Ejecutar(conexion, *i);
    }
}

std::size_t CLecturasEnParalelo::Ventana() const {
    // With 3 other connections the window is (3 + 1) * 2 = 8 queries.
    return (otras_.size() + 1) * kAdelantoPorConexion;
}

// Loops until outcome i is there. With no other connections, Tomar(0) finds nothing, claims query
// 0, runs it on db_ and picks it up on the next turn.
CLecturasEnParalelo::Lectura CLecturasEnParalelo::Tomar(std::size_t i) {
    for (;;) {
        {
            std::unique_lock bloqueo(mutex_);
            if (hechas_[i]) {
                Lectura lectura = std::move(*hechas_[i]);
                hechas_[i].reset();
                // Moves the window of Trabajar forward, which is why the waiting threads are woken
                // next.
                tomadas_ = i + 1;
                bloqueo.unlock();
                listo_.notify_all();
                return lectura;
            }
        }
        // While query i is still running elsewhere, this connection runs the
        // next one nobody has taken; it waits only when none is left.
        if (const auto k = Reclamar(i + Ventana())) {
            Ejecutar(db_, *k);
            continue;
        }
        std::unique_lock bloqueo(mutex_);
        listo_.wait(bloqueo, [&] { return hechas_[i].has_value(); });
    }
}
