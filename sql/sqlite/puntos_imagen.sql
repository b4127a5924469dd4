-- Each image's points packed into one value, so that a search reads a row an
-- image instead of a row a point. Punto stays the source: any change to an
-- image's points, whoever makes it, removes that image's packed copy, and a
-- search reads Punto while any image has none. PuntosImagenRevision holds
-- the change counter at which every image was last seen to have one; a
-- change to Punto empties it, as Punto moves no counter. Idempotent: also run
-- on collections made before it.
CREATE TABLE IF NOT EXISTS PuntosImagen (
    INombre TEXT NOT NULL PRIMARY KEY,
    Puntos BLOB NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS PuntosImagenRevision (
    Coleccion INTEGER NOT NULL,
    Contador INTEGER NOT NULL
);
CREATE TRIGGER IF NOT EXISTS PuntosImagenAlta AFTER INSERT ON Punto
    BEGIN
        DELETE FROM PuntosImagen WHERE INombre = NEW.INombre;
        DELETE FROM PuntosImagenRevision;
    END;
CREATE TRIGGER IF NOT EXISTS PuntosImagenBaja AFTER DELETE ON Punto
    BEGIN
        DELETE FROM PuntosImagen WHERE INombre = OLD.INombre;
        DELETE FROM PuntosImagenRevision;
    END;
CREATE TRIGGER IF NOT EXISTS PuntosImagenCambio AFTER UPDATE ON Punto
    BEGIN
        DELETE FROM PuntosImagen WHERE INombre IN (OLD.INombre, NEW.INombre);
        DELETE FROM PuntosImagenRevision;
    END;
