-- The analysis settings a group's images were registered with, one row per
-- group that has its own (a group without a row uses the session's). Kept
-- apart from Grupo, whose columns stay as they are. Idempotent: also run on
-- collections made before it.
CREATE TABLE IF NOT EXISTS AjustesGrupo (
    GrNombre text NOT NULL,
    MargenUmbral integer NOT NULL,
    NumVecinos integer NOT NULL,
    MaxPuntos integer NOT NULL,
    UmbralCurvInferior integer NOT NULL,
    UmbralCurvSuperior integer NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS AjustesGrupo_GrNombre ON AjustesGrupo (GrNombre);
