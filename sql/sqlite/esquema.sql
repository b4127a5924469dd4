-- Trazalia collection on SQLite: the six tables, the fuzzy SQL server's
-- tables and margins, and the dictionary views its configuration reads.
-- Names are written without quotes, as the application's statements use them.
-- The installer runs the whole text in one transaction.

CREATE TABLE Grupo (
    Nombre TEXT NOT NULL,
    Sigma REAL
);
CREATE UNIQUE INDEX Grupo_Nombre ON Grupo (Nombre);

CREATE TABLE Imagen (
    Nombre TEXT NOT NULL,
    NumPuntos INTEGER,
    Longitud INTEGER,
    Penalizacion INTEGER,
    GrNombre TEXT
);
CREATE UNIQUE INDEX Imagen_Nombre ON Imagen (Nombre);
CREATE INDEX Imagen_NumPuntos ON Imagen (NumPuntos);
CREATE INDEX Imagen_GrNombre ON Imagen (GrNombre);
-- The images a search has charged: resetting their penalties reads only them.
-- (Not on PostgreSQL, where an indexed Penalizacion would turn every charge
-- into a new version of the row in all of Imagen's indexes.)
CREATE INDEX Imagen_Penalizada ON Imagen (NumPuntos)
    WHERE (Penalizacion <> 0 OR Penalizacion IS NULL);

CREATE TABLE Punto (
    IdPunto INTEGER NOT NULL,
    Signo INTEGER,
    Distancia_Real INTEGER,
    Distancia INTEGER,
    Curvatura INTEGER,
    Orden INTEGER,
    pixelx INTEGER,
    pixely INTEGER,
    INombre TEXT NOT NULL
);
CREATE UNIQUE INDEX Punto_IdPunto ON Punto (IdPunto);
-- Every column a search reads of an image's points, so that its queries and
-- copies find them in the index without visiting the table.
CREATE INDEX Punto_INombre ON Punto (INombre, Orden, Signo, Distancia, Distancia_Real, Curvatura,
                                     IdPunto);

CREATE TABLE PuntoCons (
    IdPunto INTEGER,
    Signo INTEGER,
    Distancia INTEGER,
    Curvatura INTEGER,
    Orden INTEGER,
    INombre TEXT
);
CREATE INDEX PuntoCons_INombre ON PuntoCons (INombre);

CREATE TABLE PuntoM (
    Orden INTEGER,
    Signo INTEGER,
    Distancia INTEGER,
    Curvatura INTEGER
);

CREATE TABLE Resultado (
    Nombre TEXT,
    Parecido INTEGER,
    NumPuntos INTEGER
);

CREATE TABLE FSQL_QUERY (
    SESSIONID INTEGER NOT NULL,
    INDICE INTEGER NOT NULL,
    ATRIBUTO TEXT
);
CREATE INDEX FSQL_QUERY_Sesion ON FSQL_QUERY (SESSIONID, INDICE);

CREATE TABLE FAM (
    "OBJ#" INTEGER NOT NULL,
    "COL#" INTEGER NOT NULL,
    Margen INTEGER,
    Much INTEGER,
    PRIMARY KEY ("OBJ#", "COL#")
);

-- Object numbers are fixed here rather than taken from sqlite_schema, whose
-- row ids a VACUUM may renumber: FAM keeps them across the database's life.
CREATE TABLE OBJETO_TRAZALIA (
    OBJECT_NAME TEXT PRIMARY KEY,
    OBJECT_ID INTEGER NOT NULL UNIQUE
);
INSERT INTO OBJETO_TRAZALIA VALUES
    ('GRUPO', 1), ('IMAGEN', 2), ('PUNTO', 3), ('PUNTOCONS', 4),
    ('PUNTOM', 5), ('RESULTADO', 6), ('FSQL_QUERY', 7), ('FAM', 8);

CREATE VIEW user_objects AS
    SELECT o.OBJECT_NAME AS object_name, o.OBJECT_ID AS object_id, 'TABLE' AS object_type
    FROM OBJETO_TRAZALIA o
    WHERE EXISTS (SELECT 1 FROM sqlite_schema s
                  WHERE s.type = 'table' AND upper(s.name) = o.OBJECT_NAME);

CREATE VIEW user_tab_columns AS
    SELECT o.object_name AS table_name, upper(c.name) AS column_name, c.cid + 1 AS column_id,
           upper(c.type) AS data_type
    FROM user_objects o, pragma_table_info(o.object_name) c;

INSERT INTO FAM ("OBJ#", "COL#", Margen, Much)
    SELECT o.object_id, c.column_id,
           CASE c.column_name WHEN 'SIGNO' THEN 1 WHEN 'DISTANCIA_REAL' THEN 50 ELSE 70 END,
           CASE c.column_name WHEN 'SIGNO' THEN 2 WHEN 'DISTANCIA_REAL' THEN 51 ELSE 71 END
    FROM user_objects o JOIN user_tab_columns c ON c.table_name = o.object_name
    WHERE (o.object_name = 'PUNTO'
           AND c.column_name IN ('CURVATURA', 'DISTANCIA', 'SIGNO', 'DISTANCIA_REAL'))
       OR (o.object_name = 'PUNTOCONS' AND c.column_name IN ('CURVATURA', 'DISTANCIA', 'SIGNO'));
