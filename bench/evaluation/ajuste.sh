#!/usr/bin/env bash
# Default against tuned settings on a drawn labelled set: the sample families
# and four shapes of its own, ragged, rotated and scaled (generar_conjunto),
# through `evaluar --ajustar`, whose held-out figures and time it prints.
#   bench/evaluation/ajuste.sh BUILD [POR_CLASE] [MEDIDA]
# BUILD is a build folder configured with -DTRAZALIA_BENCH=ON; GRAFICA=FICHERO.svg keeps
# the chart.
set -euo pipefail
build=${1:?uso: ajuste.sh BUILD [POR_CLASE] [MEDIDA]}
por_clase=${2:-14}
medida=${3:-map}
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
"$build/bench/evaluation/generar_conjunto" "$carpeta/conjunto" "$por_clase"
export XDG_DATA_HOME=$carpeta/datos
/usr/bin/time -f "%e s elapsed, %U s user, %S s system, %M KB" "$build/src/cli/trazalia-cli" evaluar "$carpeta/conjunto" \
  --ajustar --medida "$medida" --grafica "${GRAFICA:-$carpeta/ajuste.svg}"
