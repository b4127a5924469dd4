-- The collection's change counter: every registration, deletion and group
-- change moves it, whichever process made it, so that a snapshot of the
-- collection held in memory knows when it is stale. Coleccion tells one
-- collection from another. Idempotent: also run on collections made before
-- it. The triggers fire once per statement: a batch registration pays once.
CREATE TABLE IF NOT EXISTS CambiosColeccion (
    Coleccion BIGINT NOT NULL,
    Contador BIGINT NOT NULL
);
INSERT INTO CambiosColeccion
    SELECT floor(random() * 9007199254740991)::BIGINT, 0
    WHERE NOT EXISTS (SELECT 1 FROM CambiosColeccion);
CREATE OR REPLACE FUNCTION trazalia_cambio() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE CambiosColeccion SET Contador = Contador + 1;
    RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER CambioImagen
    AFTER INSERT OR DELETE OR UPDATE OF Nombre, NumPuntos, GrNombre ON Imagen
    FOR EACH STATEMENT EXECUTE FUNCTION trazalia_cambio();
CREATE OR REPLACE TRIGGER CambioGrupo AFTER INSERT OR DELETE OR UPDATE ON Grupo
    FOR EACH STATEMENT EXECUTE FUNCTION trazalia_cambio();
