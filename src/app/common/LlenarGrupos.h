#pragma once
// The group list that the browsing and search dialogs open with.

#include <string>

class CFrenteDialogos;
class ODatabase;
class QComboBox;

// Fills `grupos` with the collection's groups and selects the first, if
// any; without signals, so that the dialog refreshes what depends on the
// group itself. A collection that cannot be read leaves the list empty and
// says so in a stop box over the list's window, with the database's cause:
// an empty list alone would read as a collection without groups.
void LlenarGrupos(QComboBox& grupos, ODatabase& db, CFrenteDialogos& frente);

// Selects the group with this name, without signals; the selection stays
// where it is when the list has no such group (or the name is empty).
void ElegirGrupo(QComboBox& grupos, const std::string& grupo);
