#pragma once
// The read-only queries of one search step that do not depend on each other
// (the rotations of a model, the starting positions of a pattern, the passes
// of a 1-improvement), run on several connections to the same database at
// once and handed to the caller in their order. They may be given all at once
// or one by one, while the caller prepares the next (each pass's model is
// reduced on the caller's connection while the others read). The caller takes query 0, 1, 2 ... on
// its own thread and credits each as before, so the results, progress and messages are those of
// running them one after another; the connections only read ahead.
//
// Thread safety: one caller thread. The other connections each have a thread
// of their own for the object's life; the destructor stops them after their
// current query.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ODatabase;
class ODynaset;

// Below this many candidate images each query takes milliseconds: opening
// other connections would cost more than they save.
inline constexpr std::size_t kImagenesParaLeerEnParalelo = 2000;

class CLecturasEnParalelo {
public:
    // The outcome of one query: its rows, or the database's explanation of
    // its failure.
    struct Lectura {
        std::unique_ptr<ODynaset> filas;
        std::string error;  // empty when filas holds the rows
    };

    // Runs sql[i] on `db` and on up to `otras` more connections opened from
    // it. No other connection is opened when fewer than two queries are given
    // or when db holds an open transaction (the others would not see what it
    // wrote); all then run on db, in order, as the caller takes them.
    CLecturasEnParalelo(ODatabase& db, std::vector<std::string> sql, int otras);
    // The same for queries given later with Anadir, Cerrar following the last.
    CLecturasEnParalelo(ODatabase& db, int otras);
    ~CLecturasEnParalelo();
    CLecturasEnParalelo(const CLecturasEnParalelo&) = delete;
    CLecturasEnParalelo& operator=(const CLecturasEnParalelo&) = delete;

    // Query i, waiting for it when another connection runs it, or running it
    // here (with the next queries nobody has taken while it waits).
    // REQUIRES: i follows the previous call's i.
    // REQUIRES: query i was given.
    Lectura Tomar(std::size_t i);
    // The queries given so far.
    std::size_t Cuantas();
    // The next query; the connections start on it at once.
    void Anadir(std::string sql);
    // No query follows: a connection with nothing left to run stops.
    void Cerrar();

    // The other connections to use on this machine: one per processor beyond
    // the caller's.
    static int OtrasPorDefecto();

private:
    // How far past the caller's next query the connections may read.
    std::size_t Ventana() const;
    void Trabajar(ODatabase& conexion);
    std::optional<std::size_t> Reclamar(std::size_t hasta);
    void Ejecutar(ODatabase& conexion, std::size_t i);

    ODatabase& db_;
    std::vector<std::string> sql_;
    bool cerrada_ = false;
    std::vector<std::unique_ptr<ODatabase>> otras_;
    std::mutex mutex_;
    std::condition_variable listo_;
    std::vector<std::optional<Lectura>> hechas_;
    std::size_t siguiente_ = 0;  // the first query nobody has taken
    std::size_t tomadas_ = 0;    // the queries handed to the caller
    bool parar_ = false;
    std::vector<std::jthread> hilos_;
};
