#pragma once
// The document: it holds no file content, only the two objects every dialog
// shares, the session (the database connection) and the settings record.
// Dialogs receive them by reference and never copy them, so a change made by
// the configuration or the log-on is seen by every later dialog.

#include "session/CSesion.h"
#include "settings/COpciones.h"

class CVelmoraDoc {
public:
    // Gives the record its defaults and logs on to the default database (an
    // empty database name) with the record's user name and password. A
    // failure is silent: the session stays closed until the user logs on
    // through the connection dialog.
    CVelmoraDoc();
    // Ends the fuzzy SQL server's use of the connection and closes it.
    ~CVelmoraDoc();
    CVelmoraDoc(const CVelmoraDoc&) = delete;
    CVelmoraDoc& operator=(const CVelmoraDoc&) = delete;

    CSesion& Sesion() { return sesion_; }
    COpciones& Opciones() { return opciones_; }

private:
    COpciones opciones_;  // declared first: the session is closed before it goes
    CSesion sesion_;
};
