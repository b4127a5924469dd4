/*
 * Keeps the texts in one place as inline constants, so every source that includes them shares one
 * definition. Several make a promise about the stored data, and code that shows them has to keep
 * it.
 */
#pragma once
// The user-facing texts of the collection maintenance.

inline constexpr const char* kMsgNombreGrupoIncorrecto = "Introduzca un nombre de grupo correcto.";
// The range is kSigmaMaxima's (collection/Grupos.h).
inline constexpr const char* kMsgSigmaIncorrecto =
    "Introduzca un sigma correcto: un número de 0.01 a 1000, con punto decimal (por ejemplo "
    "3.00).";
inline constexpr const char* kMsgGrupoRechazado =
    "Imposible añadir ese valor de 'Nombre' o 'Sigma' en la Base de Datos";
inline constexpr const char* kMsgConfirmarEliminarGrupo =
    "¿Está seguro de que desea eliminar la base de datos? ADVERTENCIA: Se borrarán "
    "todas las imágenes y toda la información relativa a dicha base de datos.";
inline constexpr const char* kMsgConfirmarEliminarImagen =
    "¿Está seguro de que desea eliminar esta imagen?";
inline constexpr const char* kMsgImagenDuplicada =
    "Ya existe esa imagen en algún grupo de imágenes.";
inline constexpr const char* kMsgImagenAnadida =
    "La imagen ha sido añadida a la base de datos correctamente";
// The closing words promise that nothing was written, so this text fits just those failures that
// leave no partial image behind.
inline constexpr const char* kMsgImagenNoGuardada =
    "Error de base de datos: no se ha podido guardar la imagen; no se ha escrito nada.";
inline constexpr const char* kMsgGrupoNoEliminado =
    "Error de base de datos: no se ha podido eliminar el grupo; no se ha borrado nada.";
// EliminarImagen gives this both when the lookup fails and when the transaction does; in either
// case no row has been deleted.
inline constexpr const char* kMsgImagenNoEliminada =
    "Error de base de datos: no se ha podido eliminar la imagen; no se ha borrado nada.";
inline constexpr const char* kMsgGruposIlegibles =
    "Error de base de datos: no se ha podido leer la lista de grupos.";
inline constexpr const char* kMsgGrupoInexistente = "No existe ese grupo de imágenes.";
// Goes with CausaFallo::Rechazada in GrupoDeImagen and EliminarImagen: the database answered, but
// has no such image.
inline constexpr const char* kMsgImagenInexistente = "No existe esa imagen en la base de datos.";
