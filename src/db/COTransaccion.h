#pragma once
// All-or-nothing work on one connection: rolls back in its destructor unless
// Commit() succeeded. While it lives, ExecuteSQL does not commit each
// statement. Not nestable: a second one on the same connection does not start.
//
// It excludes every other writer transaction on the database until it ends
// (SQLite: BEGIN IMMEDIATE; PostgreSQL: a transaction-scoped advisory lock
// that every COTransaccion takes), so reading MAX(IdPunto) and writing above
// it cannot interleave with another registration. It also holds the
// connection's lock, so another thread's statements wait instead of joining
// it. If any statement failed inside it, Commit rolls everything back and
// returns that statement's error number.
// REQUIRES: destroyed on the thread that created it.

class ODatabase;

class COTransaccion {
public:
    explicit COTransaccion(ODatabase& db);
    ~COTransaccion();
    COTransaccion(const COTransaccion&) = delete;
    COTransaccion& operator=(const COTransaccion&) = delete;

    bool Iniciada() const { return iniciada_; }
    // Returns 0, or the database's error number (the work is then rolled back).
    int Commit();

private:
    ODatabase& db_;
    bool iniciada_ = false;
    bool terminada_ = false;
};
