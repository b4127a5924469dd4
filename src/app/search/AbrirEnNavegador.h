#pragma once
// A double-click on a result opens the collection browser at that image, in
// its group, with its points and view: the quickest way from "this looks
// alike" to why. Not while a search runs: the browser could delete the
// images the search is reading.

#include <functional>

class CFrenteDialogos;
class CListaResultados;
class COpciones;
class ODatabase;
class QWidget;

// Connects the list's double-click to the browser, opened modally over
// `padre`. `ocupado` tells whether a search runs now.
void AbrirResultadosEnNavegador(CListaResultados& lista, ODatabase& db, const COpciones& opciones,
                                CFrenteDialogos& frente, std::function<bool()> ocupado,
                                QWidget* padre);
