#!/usr/bin/env bash
# Searches at once on one collection: the wall time of one `trazalia-cli
# buscar imagen --todos` (a fresh process, snapshot read included) against
# the time N of them take when started together, each kind of search, the
# median of 3 rounds; the ratio is what a team sees when N users search at
# the same moment. Every list of a round is compared with the quiet run's.
#   bench/search/simultaneas.sh BUILD_DIR [--bd COLECCION] [--procesos 8] [--tamano 100000]
# Without --bd the SQLite collection of escala.sh (TRAZALIA_BENCH_DIR, default
# /tmp/trazalia-escala) is used, and built first when missing. --bd takes any
# collection name trazalia-cli takes (a PostgreSQL one with its password in
# TRAZALIA_DB_PASSWORD).
set -euo pipefail
build=$(cd "${1:?BUILD_DIR}" && pwd)
shift
bd=""
procesos=8
tamano=100000
while [ $# -gt 0 ]; do
  case $1 in
    --bd) bd=$2; shift 2 ;;
    --procesos) procesos=$2; shift 2 ;;
    --tamano) tamano=$2; shift 2 ;;
    *) echo "simultaneas.sh: opción desconocida: $1" >&2; exit 2 ;;
  esac
done
cli=$build/src/cli/trazalia-cli
tmp=$(mktemp -d /tmp/trazalia-simultaneas.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
if [ -z "$bd" ]; then
  carpeta=${TRAZALIA_BENCH_DIR:-/tmp/trazalia-escala}
  mkdir -p "$carpeta"
  bd=$carpeta/coleccion-$tamano.db
  if [ ! -f "$bd" ]; then
    "$build/bench/search/generar_coleccion" "$bd.nueva" "$tamano" >&2
    mv "$bd.nueva" "$bd"
  fi
fi
"$build/bench/collection/generar_siluetas" "$tmp/consultas" 6 256
consulta=$tmp/consultas/te_01.bmp

buscar() {  # opciones, fichero de la lista
  "$cli" --bd "$bd" buscar imagen "$consulta" --todos --sigma 2 $1 --primeros 50 >"$2"
}

ahora() { date +%s.%N; }

# Prints the seconds one round takes: `n` searches started together.
ronda() {  # opciones, n
  local inicio fin i pids=()
  inicio=$(ahora)
  for i in $(seq "$2"); do buscar "$1" "$tmp/lista.$i" & pids+=($!); done
  for i in "${pids[@]}"; do wait "$i"; done
  fin=$(ahora)
  for i in $(seq "$2"); do
    cmp -s "$tmp/lista.$i" "$tmp/quieta" || { echo "lista distinta en el proceso $i" >&2; exit 1; }
  done
  awk -v a="$inicio" -v b="$fin" 'BEGIN { printf "%.3f\n", b - a }'
}

mediana() { sort -n | sed -n 2p; }

printf "%-9s %12s %14s %8s\n" búsqueda "una (s)" "$procesos a la vez (s)" razón
for tipo in fases rotacion patron; do
  case $tipo in
    fases) opciones="" ;;
    rotacion) opciones="--rotacion" ;;
    patron) opciones="--patron" ;;
  esac
  buscar "$opciones" "$tmp/quieta"
  una=$(for r in 1 2 3; do ronda "$opciones" 1; done | mediana)
  todas=$(for r in 1 2 3; do ronda "$opciones" "$procesos"; done | mediana)
  awk -v t="$tipo" -v u="$una" -v n="$todas" 'BEGIN { printf "%-9s %12.2f %14.2f %8.2f\n", t, u, n, n / u }'
done
