-- Each image's points packed into one value, so that a search reads a row an
-- image instead of a row a point. Punto stays the source: any change to an
-- image's points, whoever makes it, removes that image's packed copy, and a
-- search reads Punto while any image has none. PuntosImagenRevision holds
-- the change counter at which every image was last seen to have one; a
-- change to Punto empties it, as Punto moves no counter. Idempotent: also run
-- on collections made before it. The triggers fire once per statement.
CREATE TABLE IF NOT EXISTS PuntosImagen (
    INombre text NOT NULL PRIMARY KEY,
    Puntos bytea NOT NULL
);
CREATE TABLE IF NOT EXISTS PuntosImagenRevision (
    Coleccion BIGINT NOT NULL,
    Contador BIGINT NOT NULL
);
CREATE OR REPLACE FUNCTION trazalia_puntos_cambiados() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'TRUNCATE' THEN
        DELETE FROM PuntosImagen;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        DELETE FROM PuntosImagen WHERE INombre IN (SELECT INombre FROM puntos_nuevos);
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        DELETE FROM PuntosImagen WHERE INombre IN (SELECT INombre FROM puntos_viejos);
    END IF;
    DELETE FROM PuntosImagenRevision;
    RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER PuntosImagenAlta AFTER INSERT ON Punto
    REFERENCING NEW TABLE AS puntos_nuevos
    FOR EACH STATEMENT EXECUTE FUNCTION trazalia_puntos_cambiados();
CREATE OR REPLACE TRIGGER PuntosImagenBaja AFTER DELETE ON Punto
    REFERENCING OLD TABLE AS puntos_viejos
    FOR EACH STATEMENT EXECUTE FUNCTION trazalia_puntos_cambiados();
CREATE OR REPLACE TRIGGER PuntosImagenCambio AFTER UPDATE ON Punto
    REFERENCING OLD TABLE AS puntos_viejos NEW TABLE AS puntos_nuevos
    FOR EACH STATEMENT EXECUTE FUNCTION trazalia_puntos_cambiados();
CREATE OR REPLACE TRIGGER PuntosImagenVaciado AFTER TRUNCATE ON Punto
    FOR EACH STATEMENT EXECUTE FUNCTION trazalia_puntos_cambiados();
