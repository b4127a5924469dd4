#!/usr/bin/env bash
# A team's searches on a primary and two hot standbys (scripts/pg-cluster):
#   bench/search/replicas.sh BUILD_DIR [--tamano 100000] [--busquedas 16] [--despues ORDEN]
# Builds a collection of --tamano images on the primary (generar_coleccion),
# lets the standbys replay it, and runs --busquedas `trazalia-cli buscar imagen`
# at once (four example shapes in turn, all groups): first on the primary
# alone (one server, as today), then on the three servers through one
# multi-host string. Every list is compared with a quiet run of its shape on
# the primary. While they run, pg_stat_activity is sampled on each server
# every 0.2 s: the active searches each one serves. Last, `visibilidad` times
# how soon a session's own write is visible to its next search.
# --despues runs ORDEN (through bash) before the cluster is removed, with the
# primary's server in TRAZALIA_REPLICAS_PG (a libpq string naming its
# maintenance database, as escala.sh --pg takes it) and the password in
# TRAZALIA_DB_PASSWORD: the collection is the database trazalia_escala_N, the
# name escala.sh --pg looks for, so other figures can be taken on it without
# building a large collection twice.
# BUILD_DIR is a Release build with -DTRAZALIA_BENCH=ON. The cluster uses
# TRAZALIA_TEST_PG_CLUSTER_PORT (default 55444) and the next two ports, and is
# removed at the end.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?BUILD_DIR}" && pwd)
shift
tamano=100000
busquedas=16
despues=""
while [ $# -gt 0 ]; do
  case $1 in
    --tamano) tamano=$2; shift 2 ;;
    --busquedas) busquedas=$2; shift 2 ;;
    --despues) despues=$2; shift 2 ;;
    *) echo "replicas.sh: opción desconocida: $1" >&2; exit 2 ;;
  esac
done
cli=$build/src/cli/trazalia-cli
tmp=$(mktemp -d /tmp/trazalia-replicas.XXXXXX)
source "$raiz/scripts/pg-cluster"
export TRAZALIA_TEST_PG_CLUSTER_PORT=${TRAZALIA_TEST_PG_CLUSTER_PORT:-55444}
trap 'pg_cluster_stop; rm -rf "$tmp"' EXIT
pg_cluster_start
export TRAZALIA_DB_PASSWORD=$TRAZALIA_TEST_PG_CLUSTER_PASSWORD PGPASSWORD=$TRAZALIA_TEST_PG_CLUSTER_PASSWORD
p=$TRAZALIA_TEST_PG_CLUSTER_PORT
base=trazalia_escala_$tamano
servidor() { echo "host=127.0.0.1 port=$1 dbname=$base user=trazalia"; }
primario=$(servidor "$p")
todos="host=127.0.0.1,127.0.0.1,127.0.0.1 port=$p,$((p + 1)),$((p + 2)) dbname=$base user=trazalia"

psql "$(servidor "$p") dbname=trazalia_test" -qc "CREATE DATABASE $base"
"$build/bench/search/generar_coleccion" "$primario" "$tamano" >&2
psql "$primario" -qc "VACUUM ANALYZE"
# The standbys have replayed everything the primary wrote.
objetivo=$(psql "$primario" -Atc "SELECT pg_current_wal_lsn()")
until [ "$(psql "$primario" -Atc "SELECT count(*) FROM pg_stat_replication
           WHERE replay_lsn >= '$objetivo'")" = 2 ]; do sleep 0.5; done

"$build/bench/collection/generar_siluetas" "$tmp/consultas" 6 256 >/dev/null
formas=(te_01 cruz_01 estrella_01 flecha_01)
buscar() {  # bd, forma -> the list on stdout
  "$cli" --bd "$1" buscar imagen "$tmp/consultas/$2.bmp" --todos --sigma 2 --primeros 0
}
for forma in "${formas[@]}"; do buscar "$primario" "$forma" >"$tmp/referencia-$forma"; done

# Samples: one line per sample and server, "port active-statements
# connections": a search holds its connection from its start to its end.
muestrear() {
  while [ -f "$tmp/midiendo" ]; do
    for puerto in "$p" $((p + 1)) $((p + 2)); do
      n=$(psql "$(servidor "$puerto")" -AF' ' -tc "SELECT count(*) FILTER (WHERE state = 'active'),
            count(*) FROM pg_stat_activity WHERE datname = '$base' AND pid <> pg_backend_pid()
              AND backend_type = 'client backend'" 2>>"$tmp/muestreo.err" || echo 0 0)
      echo "$puerto $n"
    done
    sleep 0.2
  done >"$tmp/muestras"
}

ronda() {  # name, bd
  touch "$tmp/midiendo"
  muestrear &
  local muestreo=$! inicio fin i fallos=0
  inicio=$(date +%s.%N)
  for i in $(seq 0 $((busquedas - 1))); do
    buscar "$2" "${formas[$((i % 4))]}" >"$tmp/lista-$i" 2>"$tmp/error-$i" &
  done
  wait $(jobs -p | grep -v "^$muestreo$") || true
  fin=$(date +%s.%N)
  rm -f "$tmp/midiendo"
  wait "$muestreo"
  for i in $(seq 0 $((busquedas - 1))); do
    cmp -s "$tmp/lista-$i" "$tmp/referencia-${formas[$((i % 4))]}" || fallos=$((fallos + 1))
  done
  awk -v n="$busquedas" -v s="$(echo "$fin - $inicio" | bc)" -v r="$1" -v f="$fallos" \
    'BEGIN { printf "%-22s %d búsquedas en %.1f s: %.1f búsquedas/min; listas distintas de la referencia: %d\n", r, n, s, n * 60 / s, f }'
  awk -v p="$p" '{ suma[$1] += $2; total += $2; if ($3 > maximo[$1]) maximo[$1] = $3 }
    END { for (s in suma) printf "  puerto %s (%s): %.0f %% de las sentencias activas muestreadas, hasta %d conexiones a la vez\n",
            s, s == p ? "principal" : "réplica", total ? 100 * suma[s] / total : 0, maximo[s] }' \
    "$tmp/muestras" | sort
  if [ -s "$tmp/muestreo.err" ]; then
    echo "  muestras fallidas: $(wc -l <"$tmp/muestreo.err")"
    sort "$tmp/muestreo.err" | uniq -c | sort -rn | head -3
    : >"$tmp/muestreo.err"
  fi
}

# What one search costs a server: producing the snapshot's rows, Imagen's and
# the packed points' (COPY to /dev/null on a standby, no client or network
# involved; median of 3), and the bytes it sends.
lectura="COPY (SELECT Nombre, GrNombre, NumPuntos FROM Imagen) TO '/dev/null';
COPY (SELECT INombre, Puntos FROM PuntosImagen) TO '/dev/null'"
for i in 1 2 3; do
  psql "$(servidor $((p + 1)))" -c '\timing on' -c "${lectura%%;*}" -c "${lectura#*;}" |
    awk '/^Time:/ { ms += $2 } END { print ms }'
done | sort -n | sed -n 2p >"$tmp/ms-servidor"
bytes=$(psql "$(servidor $((p + 1)))" -c "COPY (SELECT Nombre, GrNombre, NumPuntos FROM Imagen) TO STDOUT" | wc -c)
bytes=$((bytes + $(psql "$(servidor $((p + 1)))" -c "COPY (SELECT INombre, Puntos FROM PuntosImagen) TO STDOUT" | wc -c)))
inicio=$(date +%s.%N)
buscar "$todos" te_01 >/dev/null
fin=$(date +%s.%N)

echo "Colección de $tamano imágenes; $busquedas búsquedas a la vez"
printf "Una búsqueda sola: %.2f s; al servidor le cuesta %.0f ms de lectura y envía %.1f MB\n" \
  "$(echo "$fin - $inicio" | bc)" "$(cat "$tmp/ms-servidor")" "$(echo "$bytes / 1048576" | bc -l)"
ronda "Un servidor:" "$primario"
ronda "Principal y 2 réplicas:" "$todos"
"$cli" --bd "$todos" bd estado
"$build/bench/search/visibilidad" "$todos" 50
if [ -n "$despues" ]; then
  TRAZALIA_REPLICAS_PG="host=127.0.0.1 port=$p dbname=trazalia_test user=trazalia" bash -c "$despues"
fi
