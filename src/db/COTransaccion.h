#pragma once
// All-or-nothing work on one connection: rolls back in its destructor unless
// Commit() succeeded. While it lives, ExecuteSQL does not commit each
// statement. Not nestable.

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
