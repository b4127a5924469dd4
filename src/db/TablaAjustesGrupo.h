#pragma once
// The table of the groups' analysis settings (AjustesGrupo), which
// collection/AjustesGrupo.h reads and writes.

class ODatabase;

// Gives the collection the table when it has none (a collection made before
// it), where the connection may write. Harmless when present; where it cannot
// be added, every group uses the session's settings, as before.
void AsegurarTablaAjustesGrupo(ODatabase& db);
