#pragma once
// The group list that the browsing and search dialogs open with.

class ODatabase;
class QComboBox;

// Fills `grupos` with the collection's groups and selects the first, if
// any; without signals, so that the dialog refreshes what depends on the
// group itself. A collection that cannot be read leaves the list empty, its
// failure on the connection (db.ExplicarError()).
void LlenarGrupos(QComboBox& grupos, ODatabase& db);
