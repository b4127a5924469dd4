#!/usr/bin/env bash
# Registration speed by picture format: the same generated 256 x 256 silhouettes
# written as 8-bit grey BMP, PNG and JPEG, each registered with `trazalia-cli imagen
# anadir` into a new SQLite collection, views off, with one analysis at a time and
# with two.
#   bench/collection/formatos.sh BUILD_DIR [CANTIDAD]
set -euo pipefail
build=$(cd "${1:?BUILD_DIR}" && pwd)
cantidad=${2:-2000}
cli=$build/src/cli/trazalia-cli
tmp=$(mktemp -d /tmp/trazalia-formatos.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"

nueva="rm -f $tmp/b.db $tmp/b.db-wal $tmp/b.db-shm && $cli bd iniciar --bd $tmp/b.db >/dev/null && $cli --bd $tmp/b.db grupo anadir G 2 >/dev/null"
for formato in bmp png jpg; do
  "$build/bench/collection/generar_siluetas" "$tmp/$formato" "$cantidad" 256 "$formato"
  printf '%-4s %6s KB en disco\n' "$formato" "$(du -sk "$tmp/$formato" | cut -f1)"
done
for formato in bmp png jpg; do
  for trabajos in 1 2; do
    nombre=$formato-j$trabajos
    hyperfine --runs 3 --prepare "$nueva" --export-json "$tmp/$nombre.json" -n "$nombre" \
      "$cli --bd $tmp/b.db imagen anadir G $tmp/$formato --sin-vistas --trabajos $trabajos" >&2
    python3 - "$tmp/$nombre.json" "$cantidad" "$nombre" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
n = int(sys.argv[2])
print(f"{sys.argv[3]:<8} {r['mean']:7.2f} s ± {r['stddev']:.2f}  {n / r['mean']:7.0f} img/s")
PY
  done
done
