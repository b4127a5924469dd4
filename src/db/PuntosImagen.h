#pragma once
// Upkeep of table PuntosImagen, the packed copy of each image's points
// (db/PuntosEmpaquetados.h). Registration writes an image's packing with its
// rows; the table's triggers remove the packing of any image whose Punto rows
// change otherwise. What stays to be done is filling in the images left
// without one (a collection made before the table, rows written by another
// tool or an earlier version), which these do.

class ODatabase;

// Whether the collection has the table (and so its triggers).
bool HayPuntosImagen(ODatabase& db);

// Installs the table and its triggers where they are missing. Returns 0 or
// the error number.
int InstalarPuntosImagen(ODatabase& db);

// Installs them where they are missing, and refills
// the table when the collection has changed since it was last complete
// (PuntosImagenRevision against the change counter) and some image has no
// packing. Best effort: where the connection may not write it does nothing,
// and a search then reads Punto.
void AsegurarPuntosImagen(ODatabase& db);

// Writes every image's packing anew from Punto, in one transaction that
// keeps other writers off Punto. Returns 0 or the error number.
int RehacerPuntosImagen(ODatabase& db);
