#!/usr/bin/env bash
# Installs the programs as a user would and uses them from a folder that holds
# nothing of ours.
#   instalacion.sh BUILD prefijo   cmake --install into a temporary prefix; checks
#                                  the files (desktop entry, AppStream, icons,
#                                  manual pages) and runs the batch tool
#   instalacion.sh BUILD ventanas  the same prefix; runs the window program with
#                                  a GML file argument
#   instalacion.sh BUILD paquete   cpack -G DEB; checks the package, and when run
#                                  as root on CI (CI=true) installs it with
#                                  apt-get and runs the installed programs
# Exit 77 (skipped) when something the check needs is not there, saying what.
set -euo pipefail  # (grep -q reads from here-strings: in a pipe it would end the writer early)

BUILD=$(cd "$1" && pwd)
MODO=$2
COMPARTIDO=${GML_SHARED_DIR:?falta GML_SHARED_DIR}
ID=es.oficinatopografia.GeneradorGML
REF=1234567AB1234C

TMP=$(mktemp -d "${TMPDIR:-/tmp}/gml_instalacion_XXXXXX")
trap 'rm -rf "$TMP"' EXIT
# The user's folders, so that nothing of the machine's user is read or written.
export HOME="$TMP/casa" XDG_CONFIG_HOME="$TMP/casa/.config" XDG_DATA_HOME="$TMP/casa/.local/share"
export XDG_CACHE_HOME="$TMP/casa/.cache" XDG_RUNTIME_DIR="$TMP/casa/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

fallos=0
falla() { echo "FALLO: $*" >&2; fallos=$((fallos + 1)); }
salta() { echo "SALTADA: $*" >&2; exit 77; }
existe() { [ -e "$1" ] || falla "no está $1"; }

cache() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt"; }
GUI=$(cache GML_BUILD_GUI)
[ "$GUI" = ON ] || GUI=OFF
PAGINA=$(cache GML_PAGINA_DIR)
[ -f "$PAGINA/leaflet.wms.js" ] ||
  salta "faltan los scripts de la página del mapa en $PAGINA (scripts/setup los descarga de npm)"

instala() {
  cmake --install "$BUILD" --prefix "$TMP/prefijo" >"$TMP/instalacion.log" 2>&1 ||
    { cat "$TMP/instalacion.log" >&2; echo "FALLO: cmake --install" >&2; exit 1; }
  PREFIJO="$TMP/prefijo"
}

# The batch tool, from an empty folder: --help, --version, a parcel from a
# coordinate file, valid against the cadastre's schema.
prueba_herramienta() {
  local bin=$1 vacia="$TMP/vacia"
  mkdir -p "$vacia"
  "$bin/generador-gml-cli" --version >"$TMP/version" || falla "generador-gml-cli --version no termina con 0"
  grep -Eq '^generador-gml-cli \(Generador de Ficheros GML\) [0-9]+\.[0-9]+' "$TMP/version" ||
    falla "versión de generador-gml-cli: $(cat "$TMP/version")"
  grep -q '^Uso: generador-gml-cli' <<<"$("$bin/generador-gml-cli" --help)" || falla "generador-gml-cli --help"

  printf '447000 4078000\n447010.5 4078000\n447010.5 4078020.5\n447000 4078020.5\n' >"$vacia/c.txt"
  (cd "$vacia" && "$bin/generador-gml-cli" parcela c.txt -o p.gml --ref "$REF") 2>"$TMP/parcela.err" ||
    { cat "$TMP/parcela.err" >&2; falla "generador-gml-cli parcela desde una carpeta vacía"; return; }
  local esquemas="$bin/../share/generador-gml/esquemas"
  XML_CATALOG_FILES="$esquemas/catalog.xml" xmllint --nonet --noout --schema "$esquemas/cp4-wfs.xsd" \
    "$vacia/p.gml" >"$TMP/xmllint" 2>&1 || falla "el GML no valida: $(cat "$TMP/xmllint")"
  if grep -q 'Failed to locate a schema' "$TMP/xmllint"; then falla "xmllint no encuentra un esquema"; fi
  if grep -qv '^\(c\.txt\|p\.gml\)$' <<<"$(ls "$vacia")"; then falla "la herramienta dejó otros archivos: $(ls "$vacia")"; fi

  # validar checks every sample against the installed schemas with nothing set.
  local muestra salida
  for muestra in "$COMPARTIDO"/samples/parcel/*.gml "$COMPARTIDO"/samples/building/*.gml; do
    salida=$(cd "$vacia" && env -u GML_ESQUEMAS "$bin/generador-gml-cli" validar --json "$muestra" 2>&1 || true)
    grep -q '"esquema":"hecho"' <<<"$salida" ||
      falla "validar $(basename "$muestra") no comprueba los esquemas instalados: $salida"
  done
}

# The window program: --help and --version without a display; a parcel file
# given as argument opens the parcel editor with it loaded (what the program
# would show is written out when GML_VOLCADO_APERTURA is set).
prueba_ventanas() {
  local bin=$1 vacia="$TMP/vacia"
  (unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; "$bin/generador-gml" --version) >"$TMP/version" ||
    falla "generador-gml --version no termina con 0"
  grep -Eq '^generador-gml \(Generador de Ficheros GML\) [0-9]+\.[0-9]+' "$TMP/version" ||
    falla "versión de generador-gml: $(cat "$TMP/version")"
  grep -q '^Uso: generador-gml' <<<"$(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; "$bin/generador-gml" --help)" ||
    falla "generador-gml --help"

  [ -f "$vacia/p.gml" ] || { falla "no hay GML de la herramienta para abrir"; return; }
  if ! grep -aq GML_VOLCADO_APERTURA "$bin/generador-gml"; then
    echo "SALTADA: el programa aún no abre los archivos que se le pasan (falta GML_VOLCADO_APERTURA)" >&2
    return 77
  fi
  local codigo=0
  (cd "$vacia" && GML_VOLCADO_APERTURA=1 QT_QPA_PLATFORM=offscreen timeout 60 "$bin/generador-gml" "$vacia/p.gml") \
    >"$TMP/apertura" 2>"$TMP/apertura.err" || codigo=$?
  [ "$codigo" -eq 0 ] || falla "generador-gml ARCHIVO terminó con $codigo: $(cat "$TMP/apertura.err")"
  grep -q "^FQuelvar	$REF	5\$" "$TMP/apertura" ||
    falla "el editor de parcelas no muestra la parcela cargada: $(cat "$TMP/apertura") $(cat "$TMP/apertura.err")"
  if grep -q 'plantilla' "$TMP/apertura" "$TMP/apertura.err"; then falla "errores de plantillas al arrancar"; fi
}

# The files of an installation under `raiz` (a prefix, or /usr).
prueba_archivos() {
  local raiz=$1 datos="$1/share/generador-gml"
  existe "$raiz/bin/generador-gml-cli"
  for f in BASE_PARCELAS.XML BASE_MULTIPLE.XML BASE_EDIFICIOS.XML BASE_PISCINAS.XML leaflet.wms.js \
           esquemas/catalog.xml esquemas/cp4-wfs.xsd esquemas/cp4-gml.xsd esquemas/cp3.xsd esquemas/bu2.xsd \
           Proj4Leaflet/src/proj4leaflet.js Proj4Leaflet/lib/proj4-compressed.js leaflet@1.2.0/dist/leaflet.js; do
    existe "$datos/$f"
  done
  grep -q '^\.TH "\?GENERADOR-GML-CLI' <<<"$(zcat "$raiz/share/man/man1/generador-gml-cli.1.gz" 2>/dev/null)" ||
    falla "página de manual de generador-gml-cli"
  [ "$GUI" = ON ] || return 0

  existe "$raiz/bin/generador-gml"
  existe "$datos/ayuda.pdf"
  grep -q '^\.TH "\?GENERADOR-GML ' <<<"$(zcat "$raiz/share/man/man1/generador-gml.1.gz" 2>/dev/null)" ||
    falla "página de manual de generador-gml"

  local entrada="$raiz/share/applications/$ID.desktop"
  existe "$entrada"
  desktop-file-validate "$entrada" >"$TMP/desktop" 2>&1 || falla "desktop-file-validate: $(cat "$TMP/desktop")"
  if grep -q 'error:' "$TMP/desktop"; then falla "desktop-file-validate: $(cat "$TMP/desktop")"; fi
  grep -qx 'Exec=generador-gml %F' "$entrada" || falla "Exec de la entrada de escritorio"
  for tipo in application/gml+xml image/vnd.dxf; do
    grep -q "^MimeType=.*$tipo;" "$entrada" || falla "la entrada de escritorio no abre $tipo"
  done
  local icono
  icono=$(sed -n 's/^Icon=//p' "$entrada")

  existe "$raiz/share/metainfo/$ID.metainfo.xml"
  appstreamcli validate --no-net "$raiz/share/metainfo/$ID.metainfo.xml" >"$TMP/appstream" 2>&1 ||
    falla "appstreamcli validate: $(cat "$TMP/appstream")"

  local iconos="$raiz/share/icons/hicolor"
  xmllint --noout "$iconos/scalable/apps/$icono.svg" || falla "el icono SVG no es XML"
  grep -q '<svg' "$iconos/scalable/apps/$icono.svg" || falla "el icono SVG no es un dibujo"
  for lado in 16 22 24 32 48 64 128 256; do
    grep -q "PNG image data, $lado x $lado" <<<"$(file "$iconos/${lado}x${lado}/apps/$icono.png")" ||
      falla "icono de $lado píxeles: $(file "$iconos/${lado}x${lado}/apps/$icono.png")"
  done
}

case "$MODO" in
prefijo)
  instala
  prueba_archivos "$PREFIJO"
  # only the two programs: no build tools, no tests
  grep -qvx 'generador-gml\|generador-gml-cli' <<<"$(ls "$PREFIJO/bin")" && falla "sobra en bin/: $(ls "$PREFIJO/bin")"
  prueba_herramienta "$PREFIJO/bin"
  ;;
ventanas)
  instala
  prueba_herramienta "$PREFIJO/bin"
  codigo=0
  prueba_ventanas "$PREFIJO/bin" || codigo=$?
  [ "$fallos" -eq 0 ] && [ "$codigo" -eq 77 ] && exit 77
  ;;
paquete)
  command -v dpkg-shlibdeps >/dev/null || salta "falta dpkg-shlibdeps (paquete dpkg-dev)"
  (cd "$TMP" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$TMP/deb" >"$TMP/cpack.log" 2>&1) ||
    { cat "$TMP/cpack.log" >&2; echo "FALLO: cpack -G DEB" >&2; exit 1; }
  deb=$(ls "$TMP"/deb/generador-gml_*.deb)
  dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$TMP/contenido"
  for f in /usr/bin/generador-gml-cli /usr/share/generador-gml/BASE_PARCELAS.XML /usr/share/generador-gml/leaflet.wms.js \
           /usr/share/generador-gml/esquemas/catalog.xml /usr/share/generador-gml/esquemas/bu2.xsd \
           /usr/share/man/man1/generador-gml-cli.1.gz; do
    grep -qx "$f" "$TMP/contenido" || falla "el paquete no lleva $f"
  done
  if [ "$GUI" = ON ]; then
    for f in /usr/bin/generador-gml /usr/share/generador-gml/ayuda.pdf /usr/share/applications/$ID.desktop \
             /usr/share/metainfo/$ID.metainfo.xml /usr/share/icons/hicolor/scalable/apps/generador-gml.svg \
             /usr/share/icons/hicolor/48x48/apps/generador-gml.png /usr/share/man/man1/generador-gml.1.gz; do
      grep -qx "$f" "$TMP/contenido" || falla "el paquete no lleva $f"
    done
  fi
  if grep -v '^/usr/' "$TMP/contenido" | grep -vx '/' >/dev/null; then falla "el paquete instala fuera de /usr"; fi
  # dependencies worked out from the programs' libraries, and a Spanish description
  depende=$(dpkg-deb -f "$deb" Depends)
  # (the report's cairo, pango and font are opened when it is made: named by hand)
  for p in libc6 libpugixml1v5 libcurl4 qt6-qpa-plugins libcairo2 libpangocairo-1.0-0 fonts-dejavu-core; do
    grep -q "$p" <<<"$depende" || falla "el paquete no depende de $p: $depende"
  done
  [ "$GUI" = ON ] && ! grep -q libqt6widgets6 <<<"$depende" && falla "el paquete no depende de libqt6widgets6: $depende"
  grep -q 'Catastro' <<<"$(dpkg-deb -f "$deb" Description)" || falla "descripción del paquete"
  [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || falla "el paquete no nombra a su responsable"
  [ "$(dpkg-deb -f "$deb" Section)" = science ] || falla "sección del paquete"

  if [ "$(id -u)" -eq 0 ] && [ "${CI:-}" = true ]; then
    # a throw-away machine: install it as a user would, use it, remove it
    cp "$deb" "$TMP/generador-gml.deb" && chmod 644 "$TMP/generador-gml.deb" && chmod 755 "$TMP"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$TMP/generador-gml.deb" >"$TMP/apt.log" 2>&1 ||
      { cat "$TMP/apt.log" >&2; echo "FALLO: apt-get install del paquete" >&2; exit 1; }
    raiz=/usr
  else
    # elsewhere the machine is left alone: the package's files, unpacked, are used the same way
    echo "Paquete desempaquetado con dpkg-deb -x; se instala con apt-get solo como root con CI=true." >&2
    dpkg-deb -x "$deb" "$TMP/raiz"
    raiz="$TMP/raiz/usr"
  fi
  prueba_archivos "$raiz"
  prueba_herramienta "$raiz/bin"
  codigo=0
  [ "$GUI" = ON ] && { prueba_ventanas "$raiz/bin" || codigo=$?; }
  [ "$raiz" = /usr ] && { DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq generador-gml >/dev/null 2>&1 || falla "apt-get remove"; }
  [ "$codigo" -eq 77 ] && echo "(la apertura de archivos del programa instalado no se ha probado)" >&2
  ;;
*)
  echo "modo desconocido: $MODO" >&2
  exit 2
  ;;
esac

if [ "$fallos" -ne 0 ]; then
  echo "$fallos fallos" >&2
  exit 1
fi
echo "correcto"
