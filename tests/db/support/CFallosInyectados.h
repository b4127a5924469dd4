#pragma once
// A connection that fails its n-th statement, to prove that an operation
// leaves nothing half written when the database fails midway.
//
// While the object lives, the statements of db are counted from 1: each
// ExecuteSQL, ODynaset::Open and COTransaccion::Commit. The n-th one (and with
// tambienSiguientes every later one, as when the link drops) fails with
// kErrorInyectado without reaching the database; a failed Commit rolls the
// transaction back. n = 0 never fails: run an operation once so to count its
// statements, then again for every n up to that count.
// REQUIRES: db is open; a new log-on ends the counting.

class ODatabase;
class CBackendConFallos;

class CFallosInyectados {
public:
    // Apart from the connection layer's numbers and every database's.
    static constexpr int kErrorInyectado = 100006;

    CFallosInyectados(ODatabase& db, int n, bool tambienSiguientes = false);
    ~CFallosInyectados();  // db behaves normally again
    CFallosInyectados(const CFallosInyectados&) = delete;
    CFallosInyectados& operator=(const CFallosInyectados&) = delete;

    int Sentencias() const { return sentencias_; }  // counted so far, failed ones included
    bool Fallado() const { return fallado_; }

private:
    bool Falla();

    ODatabase& db_;
    int n_;
    bool tambienSiguientes_;
    int sentencias_ = 0;
    bool fallado_ = false;
    CBackendConFallos* backend_ = nullptr;  // owned by db while it wraps db's backend
};
