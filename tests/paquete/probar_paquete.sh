#!/usr/bin/env bash
# Tries the Debian package as installed: unpacks it into a scratch root
# (dpkg -x, so nothing of the machine changes) and, from the installed paths,
# runs trazalia-cli --version and a search on a new collection, checks the
# help pages, the desktop entry and the icons, and starts the desktop
# application on the offscreen platform, which must still be running after a
# few seconds. Every library the programs need must be found.
#
#   tests/paquete/probar_paquete.sh trazalia_VERSION_ARCH.deb
set -euo pipefail
deb=$(realpath "$1")
raiz=$(mktemp -d /tmp/trazalia-paquete.XXXXXX)
trap 'rm -rf "$raiz"' EXIT
dpkg -x "$deb" "$raiz"
bin="$raiz/usr/bin"
fallos=0
falla() { echo "FALLO: $*" >&2; fallos=$((fallos + 1)); }

for programa in trazalia trazalia-cli; do
  [ -x "$bin/$programa" ] || falla "no se instala $programa"
  if ldd "$bin/$programa" | grep -q "not found"; then falla "$programa: faltan bibliotecas"; fi
done
for fichero in share/trazalia/Ayuda/inicio.htm share/trazalia/Ayuda/estilo.css \
               share/applications/trazalia.desktop share/icons/hicolor/256x256/apps/trazalia.png \
               share/doc/trazalia/copyright share/doc/trazalia/changelog.gz; do
  [ -s "$raiz/usr/$fichero" ] || falla "no se instala /usr/$fichero"
done
# Every topic the dialogs open is there.
for tema in inicio modificar_bd anadirgi importar conexion busqimag busqdatos configuracion; do
  [ -s "$raiz/usr/share/trazalia/Ayuda/$tema.htm" ] || falla "falta la ayuda $tema.htm"
done

version=$("$bin/trazalia-cli" --version) || falla "trazalia-cli --version"
case "$version" in trazalia-cli\ *) ;; *) falla "versión inesperada: $version" ;; esac

datos="$raiz/datos"
mkdir -p "$datos"
export TRAZALIA_DEFAULT_DB="$datos/trazalia.db" XDG_DATA_HOME="$datos" XDG_CONFIG_HOME="$datos/config"
unset TRAZALIA_DB_NAME TRAZALIA_DB_USER TRAZALIA_DB_PASSWORD
"$bin/trazalia-cli" demo --carpeta "$datos/ejemplos" >/dev/null || falla "trazalia-cli demo"
"$bin/trazalia-cli" buscar imagen "$datos/ejemplos/cruz_03.bmp" --primeros 1 | grep -q "cruz_03" ||
  falla "trazalia-cli buscar imagen no encuentra el ejemplo"

# The application answers "still running" (timeout's 124) when it started.
estado=0
QT_QPA_PLATFORM=offscreen timeout 5 "$bin/trazalia" >"$datos/trazalia.log" 2>&1 || estado=$?
if [ "$estado" -ne 124 ]; then
  cat "$datos/trazalia.log" >&2
  falla "trazalia terminó con el estado $estado en vez de seguir abierta"
fi

if [ "$fallos" -ne 0 ]; then
  echo "$fallos fallos en el paquete instalado" >&2
  exit 1
fi
echo "Paquete instalado y probado: $version"
