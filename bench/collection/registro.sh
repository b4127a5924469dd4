#!/usr/bin/env bash
# Registration speed: 1,000 generated 256 x 256 silhouettes registered with
# `trazalia-cli imagen anadir` into a new SQLite collection (views off, views
# on, and with parallel analysis) and, when TRAZALIA_TEST_PG is set (see
# scripts/pg-throwaway), into a fresh PostgreSQL schema.
#   bench/collection/registro.sh BUILD_DIR [CANTIDAD]
set -euo pipefail
build=$(cd "${1:?BUILD_DIR}" && pwd)
cantidad=${2:-1000}
cli=$build/src/cli/trazalia-cli
tmp=$(mktemp -d /tmp/trazalia-bench.XXXXXX)
trap 'rm -rf "$tmp"' EXIT

"$build/bench/collection/generar_siluetas" "$tmp/siluetas" "$cantidad" 256
mkdir -p "$tmp/vistas"
# Every command makes a default views folder in its current directory.
cd "$tmp"

# A new SQLite collection with the group G before each run.
sqlite_nueva="rm -f $tmp/b.db $tmp/b.db-wal $tmp/b.db-shm && $cli bd iniciar --bd $tmp/b.db >/dev/null && $cli --bd $tmp/b.db grupo anadir G 2 >/dev/null"

run() {  # name, prepare, command
  hyperfine --runs 3 --prepare "$2" --export-json "$tmp/$1.json" -n "$1" "$3" >&2
  python3 - "$tmp/$1.json" "$cantidad" "$1" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
n = int(sys.argv[2])
print(f"{sys.argv[3]:<28} {r['mean']:7.2f} s ± {r['stddev']:.2f}  {n / r['mean']:7.0f} img/s")
PY
}

sin="--sin-vistas"
con="--vistas $tmp/vistas"
run sqlite-sin-vistas "$sqlite_nueva" "$cli --bd $tmp/b.db imagen anadir G $tmp/siluetas $sin"
run sqlite-con-vistas "$sqlite_nueva" "$cli --bd $tmp/b.db imagen anadir G $tmp/siluetas $con"
run sqlite-sin-vistas-j2 "$sqlite_nueva" \
  "$cli --bd $tmp/b.db imagen anadir G $tmp/siluetas $sin --trabajos 2"
run sqlite-con-vistas-j2 "$sqlite_nueva" \
  "$cli --bd $tmp/b.db imagen anadir G $tmp/siluetas $con --trabajos 2"

if [ -n "${TRAZALIA_TEST_PG:-}" ]; then
  export TRAZALIA_DB_PASSWORD=$TRAZALIA_TEST_PG_PASSWORD
  pg="$TRAZALIA_TEST_PG"
  "$cli" bd iniciar --bd "$pg" >/dev/null 2>&1 || true
  # The group G emptied and made again before each run.
  pg_nueva="$cli --bd '$pg' grupo eliminar G --si >/dev/null 2>&1; $cli --bd '$pg' grupo anadir G 2 >/dev/null"
  run postgresql-sin-vistas "$pg_nueva" "$cli --bd '$pg' imagen anadir G $tmp/siluetas $sin"
  run postgresql-sin-vistas-j2 "$pg_nueva" \
    "$cli --bd '$pg' imagen anadir G $tmp/siluetas $sin --trabajos 2"
fi
