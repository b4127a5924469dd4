-- The collection's change counter: every registration, deletion and group
-- change moves it, whichever process made it, so that a snapshot of the
-- collection held in memory knows when it is stale. Coleccion tells one
-- collection from another. Idempotent: also run on collections made before it.
CREATE TABLE IF NOT EXISTS CambiosColeccion (
    Coleccion INTEGER NOT NULL,
    Contador INTEGER NOT NULL
);
INSERT INTO CambiosColeccion
    SELECT abs(random() % 9007199254740991), 0
    WHERE NOT EXISTS (SELECT 1 FROM CambiosColeccion);
CREATE TRIGGER IF NOT EXISTS CambioImagenAlta AFTER INSERT ON Imagen
    BEGIN UPDATE CambiosColeccion SET Contador = Contador + 1; END;
CREATE TRIGGER IF NOT EXISTS CambioImagenBaja AFTER DELETE ON Imagen
    BEGIN UPDATE CambiosColeccion SET Contador = Contador + 1; END;
CREATE TRIGGER IF NOT EXISTS CambioImagen AFTER UPDATE OF Nombre, NumPuntos, GrNombre ON Imagen
    BEGIN UPDATE CambiosColeccion SET Contador = Contador + 1; END;
CREATE TRIGGER IF NOT EXISTS CambioGrupoAlta AFTER INSERT ON Grupo
    BEGIN UPDATE CambiosColeccion SET Contador = Contador + 1; END;
CREATE TRIGGER IF NOT EXISTS CambioGrupoBaja AFTER DELETE ON Grupo
    BEGIN UPDATE CambiosColeccion SET Contador = Contador + 1; END;
CREATE TRIGGER IF NOT EXISTS CambioGrupo AFTER UPDATE ON Grupo
    BEGIN UPDATE CambiosColeccion SET Contador = Contador + 1; END;
