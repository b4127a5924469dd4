#!/usr/bin/env bash
# Search speed at scale: each kind of search (phased with 1-improvement,
# rotation, pattern) over collections of 10,000 and 100,000 images, on SQLite
# and on PostgreSQL; the median of 3 runs of `trazalia-cli buscar imagen`
# (an 8-point T shape over all groups) and the client's peak memory, for each
# executor (in memory and SQL). Each run is a fresh process: the in-memory
# figures include reading the snapshot.
#   bench/search/escala.sh BUILD_DIR [--pg CONEXION] [--millon] [--tamanos "10000 100000"]
#                          [--ejecutores "memoria sql"] [--veces 5] [--solo-sqlite]
# BUILD_DIR is a Release build with -DTRAZALIA_BENCH=ON. --pg takes a libpq
# keyword string (password in TRAZALIA_DB_PASSWORD); without it a throwaway
# cluster is started (scripts/pg-throwaway) and removed afterwards. --millon
# adds 1,000,000 images on PostgreSQL. Collections are built once by
# generar_coleccion and kept in TRAZALIA_BENCH_DIR (default /tmp/trazalia-escala)
# and in the server's databases trazalia_escala_N.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?BUILD_DIR}" && pwd)
shift
pg=""
tamanos="10000 100000"
millon=0
ejecutores="memoria sql"
veces=5
solo_sqlite=0
while [ $# -gt 0 ]; do
  case $1 in
    --pg) pg=$2; shift 2 ;;
    --millon) millon=1; shift ;;
    --tamanos) tamanos=$2; shift 2 ;;
    --ejecutores) ejecutores=$2; shift 2 ;;
    --veces) veces=$2; shift 2 ;;
    --solo-sqlite) solo_sqlite=1; shift ;;
    *) echo "escala.sh: opción desconocida: $1" >&2; exit 2 ;;
  esac
done
cli=$build/src/cli/trazalia-cli
generar=$build/bench/search/generar_coleccion
carpeta=${TRAZALIA_BENCH_DIR:-/tmp/trazalia-escala}
mkdir -p "$carpeta"
tmp=$(mktemp -d /tmp/trazalia-escala.XXXXXX)

if [ "$solo_sqlite" = 1 ]; then
  trap 'rm -rf "$tmp"' EXIT
elif [ -z "$pg" ]; then
  source "$raiz/scripts/pg-throwaway"
  export TRAZALIA_TEST_PG_PORT=${TRAZALIA_TEST_PG_PORT:-55441}
  trap 'pg_throwaway_stop; rm -rf "$tmp"' EXIT
  pg_throwaway_start
  pg=$TRAZALIA_TEST_PG
  export TRAZALIA_DB_PASSWORD=$TRAZALIA_TEST_PG_PASSWORD
else
  trap 'rm -rf "$tmp"' EXIT
fi
export PGPASSWORD=${TRAZALIA_DB_PASSWORD:-}

"$build/bench/collection/generar_siluetas" "$tmp/consultas" 6 256
consulta=$tmp/consultas/te_01.bmp

coleccion_sqlite() {  # tamaño -> path
  local bd=$carpeta/coleccion-$1.db
  if [ ! -f "$bd" ]; then
    "$generar" "$bd.nueva" "$1" >&2
    mv "$bd.nueva" "$bd"
  fi
  echo "$bd"
}

coleccion_pg() {  # tamaño -> connection string
  local base=trazalia_escala_$1
  if [ -z "$(psql "$pg" -Atc "SELECT 1 FROM pg_database WHERE datname = '$base'")" ]; then
    psql "$pg" -qc "CREATE DATABASE $base" >&2
    if ! "$generar" "$pg dbname=$base" "$1" >&2; then
      psql "$pg" -qc "DROP DATABASE $base" >&2
      return 1
    fi
    # As autovacuum would leave it after a while: searching a collection
    # straight after its bulk load measures the server's catching up.
    psql "$pg dbname=$base" -qc "VACUUM ANALYZE" >&2
  fi
  echo "$pg dbname=$base"
}

# Prints "seconds kilobytes" of one search.
una_busqueda() {  # bd, opciones, ejecutor
  /usr/bin/time -f "%e %M" -o "$tmp/tiempo" "$cli" --bd "$1" buscar imagen "$consulta" \
    --todos --sigma 2 $2 --motor "$3" --primeros 1 >/dev/null
  cat "$tmp/tiempo"
}

medir() {  # base de datos, tamaño, bd
  local tipo opciones ejecutor
  for ejecutor in $ejecutores; do
    for tipo in fases rotacion patron; do
      case $tipo in
        fases) opciones="" ;;
        rotacion) opciones="--rotacion" ;;
        patron) opciones="--patron" ;;
      esac
      for i in $(seq "$veces"); do una_busqueda "$3" "$opciones" "$ejecutor"; done | sort -n |
        sed -n "$(((veces + 1) / 2))p" |
        awk -v m="$1" -v e="$ejecutor" -v n="$2" -v t="$tipo" \
          '{ printf "%-11s %-8s %9d  %-9s %8.2f s %8.0f MB\n", m, e, n, t, $1, $2 / 1024 }'
    done
  done
}

printf "%-11s %-8s %9s  %-9s %10s %11s\n" base ejecutor imágenes búsqueda mediana memoria
for n in $tamanos; do
  medir sqlite "$n" "$(coleccion_sqlite "$n")"
  if [ "$solo_sqlite" = 0 ]; then medir postgresql "$n" "$(coleccion_pg "$n")"; fi
done
if [ "$millon" = 1 ]; then medir postgresql 1000000 "$(coleccion_pg 1000000)"; fi
