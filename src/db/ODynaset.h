#pragma once
// A forward cursor over a SELECT. A cursor that cannot be opened is at its end
// at once, so callers that skip Open's status still behave. Open reads every
// row: the cursor shows the data as it was when opened, whatever the
// connection writes meanwhile, and holds no lock in the database.

#include <memory>
#include <string>

class ODatabase;

class ODynaset {
public:
    ODynaset();
    ~ODynaset();
    ODynaset(const ODynaset&) = delete;
    ODynaset& operator=(const ODynaset&) = delete;

    // Binds the connection's parameters by name. Returns 0 when rows are
    // ready (possibly none), else non-zero with GetErrorText() set. Either
    // way the connection's ErrorNumber() is this statement's, as after
    // ODatabase::ExecuteSQL, so that a caller handed only the rows can tell
    // an empty result from a failed one.
    int Open(ODatabase& db, const std::string& sql);
    bool IsEOF() const;
    void MoveNext();
    void Close();

    // Value of the current row's column, matched regardless of letter case and
    // converted (a number read as an integer rounds to the nearest, an exact
    // half to even); a NULL reads as 0 or "". Returns 0, or non-zero when there is
    // no current row or no such column.
    int GetFieldValue(const std::string& columna, int* valor) const;
    int GetFieldValue(const std::string& columna, double* valor) const;
    int GetFieldValue(const std::string& columna, std::string* valor) const;

    long ErrorNumber() const;
    std::string GetErrorText() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
