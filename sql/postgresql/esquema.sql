-- Trazalia collection on PostgreSQL: the six tables, the fuzzy SQL server's
-- tables and margins, USERENV and the dictionary views its configuration
-- reads, all in the current schema. Sent as one text, so it installs whole
-- or not at all. The working tables are rebuilt by every search and need no
-- crash safety: they are UNLOGGED.

CREATE TABLE Grupo (
    Nombre text NOT NULL,
    Sigma double precision
);
CREATE UNIQUE INDEX Grupo_Nombre ON Grupo (Nombre);

-- A search charges and resets Penalizacion on thousands of rows several
-- times over: the room left in each page keeps the new row versions beside
-- the old ones (no index holds Penalizacion), so the indexes stay untouched.
CREATE TABLE Imagen (
    Nombre text NOT NULL,
    NumPuntos integer,
    Longitud integer,
    Penalizacion integer,
    GrNombre text
) WITH (fillfactor = 70);
CREATE UNIQUE INDEX Imagen_Nombre ON Imagen (Nombre);
CREATE INDEX Imagen_NumPuntos ON Imagen (NumPuntos);
CREATE INDEX Imagen_GrNombre ON Imagen (GrNombre);

CREATE TABLE Punto (
    IdPunto integer NOT NULL,
    Signo integer,
    Distancia_Real integer,
    Distancia integer,
    Curvatura integer,
    Orden integer,
    pixelx integer,
    pixely integer,
    INombre text NOT NULL
);
CREATE UNIQUE INDEX Punto_IdPunto ON Punto (IdPunto);
-- Every column a search reads of an image's points, so that its queries and
-- copies can be answered from the index alone.
CREATE INDEX Punto_INombre ON Punto (INombre)
    INCLUDE (Orden, Signo, Distancia, Distancia_Real, Curvatura, IdPunto);

CREATE UNLOGGED TABLE PuntoCons (
    IdPunto integer,
    Signo integer,
    Distancia integer,
    Curvatura integer,
    Orden integer,
    INombre text
);
-- No index: the search fills PuntoCons in bulk and the planner joins it by
-- hashing; an index only doubled the cost of every copy.

CREATE UNLOGGED TABLE PuntoM (
    Orden integer,
    Signo integer,
    Distancia integer,
    Curvatura integer
);

CREATE UNLOGGED TABLE Resultado (
    Nombre text,
    Parecido integer,
    NumPuntos integer
);

CREATE UNLOGGED TABLE FSQL_QUERY (
    SESSIONID integer NOT NULL,
    INDICE integer NOT NULL,
    ATRIBUTO varchar(4000)
);
CREATE INDEX FSQL_QUERY_Sesion ON FSQL_QUERY (SESSIONID, INDICE);

CREATE TABLE FAM (
    "OBJ#" bigint NOT NULL,
    "COL#" integer NOT NULL,
    Margen integer,
    Much integer,
    PRIMARY KEY ("OBJ#", "COL#")
);

-- The server process id: unique among the connections open at one time.
CREATE FUNCTION USERENV(parametro text) RETURNS integer
    LANGUAGE sql STABLE
    AS $$ SELECT CASE WHEN upper(parametro) = 'SESSIONID' THEN pg_backend_pid() END $$;

CREATE VIEW user_objects AS
    SELECT upper(c.relname)::text AS object_name, c.oid::bigint AS object_id,
           CASE c.relkind WHEN 'v' THEN 'VIEW' ELSE 'TABLE' END AS object_type
    FROM pg_class c
    WHERE c.relnamespace = (SELECT n.oid FROM pg_namespace n WHERE n.nspname = current_schema())
      AND c.relkind IN ('r', 'p', 'v');

CREATE VIEW user_tab_columns AS
    SELECT upper(c.relname)::text AS table_name, upper(a.attname)::text AS column_name,
           a.attnum::integer AS column_id, upper(format_type(a.atttypid, NULL))::text AS data_type
    FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid
    WHERE c.relnamespace = (SELECT n.oid FROM pg_namespace n WHERE n.nspname = current_schema())
      AND c.relkind IN ('r', 'p', 'v') AND a.attnum > 0 AND NOT a.attisdropped;

INSERT INTO FAM ("OBJ#", "COL#", Margen, Much)
    SELECT o.object_id, c.column_id,
           CASE c.column_name WHEN 'SIGNO' THEN 1 WHEN 'DISTANCIA_REAL' THEN 50 ELSE 70 END,
           CASE c.column_name WHEN 'SIGNO' THEN 2 WHEN 'DISTANCIA_REAL' THEN 51 ELSE 71 END
    FROM user_objects o JOIN user_tab_columns c ON c.table_name = o.object_name
    WHERE (o.object_name = 'PUNTO'
           AND c.column_name IN ('CURVATURA', 'DISTANCIA', 'SIGNO', 'DISTANCIA_REAL'))
       OR (o.object_name = 'PUNTOCONS' AND c.column_name IN ('CURVATURA', 'DISTANCIA', 'SIGNO'));
