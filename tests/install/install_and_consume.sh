#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, checks what landed there, builds a small
# program of the suite against the installed package and runs it; then makes the Debian package
# and checks its contents.
set -euo pipefail
build_dir=$1
source_dir=$2
work=$(mktemp -d /tmp/gedcom-install-XXXXXX)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >"$work/install.log"
for f in bin/gedcom-import bin/gedcom-txt bin/gedcom-site bin/outils include/gedcom/tools/text_fields.h include/gedcom/ui/windows.h \
         include/gedcom/platform/terminal/screen.h include/gedcom/platform/dos/drive_letter.h \
         include/gedcom/platform/host/ascii.h lib/libgedcom_tools.a \
         lib/cmake/GedcomTools/GedcomToolsConfig.cmake; do
  [ -e "$work/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
if ls "$work"/prefix/include/gedcom/{*,platform/*}/*_internal.h >/dev/null 2>&1; then
  echo "internal headers installed:"; ls "$work"/prefix/include/gedcom/{*,platform/*}/*_internal.h
  exit 1
fi
# The platform's headers stand in its subject folders only, as the sources include them.
if ls "$work"/prefix/include/gedcom/platform/*.h >/dev/null 2>&1; then
  echo "platform headers outside a subject folder:"; ls "$work"/prefix/include/gedcom/platform/*.h
  exit 1
fi

cmake -S "$source_dir/tests/install/consumer" -B "$work/consumer" \
  -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/consumer" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
got=$("$work/consumer/suite-step")
expected=$'[  Tavinel  ]\n14/07/1789\nframe\nC: HOST'
if [ "$got" != "$expected" ]; then
  echo "the program built against the package printed:"; echo "$got"; exit 1
fi

(cd "$build_dir" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/*.deb)
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/gedcom-txt ./usr/include/gedcom/tools/dates.h \
         ./usr/include/gedcom/platform/host/fatal.h \
         ./usr/lib/cmake/GedcomTools/GedcomToolsTargets.cmake; do
  grep -q " $f\$" <<<"$contents" || { echo "not in $(basename "$deb"): $f"; exit 1; }
done
echo "installed, consumed and packaged: $(basename "$deb")"
