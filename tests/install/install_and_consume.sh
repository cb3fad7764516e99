#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, checks what landed there, builds a small
# program of the suite against the installed package and runs it; then makes the Debian package
# and checks it as Debian would: named after the suite, binaries stripped with their debug
# information in the -dbgsym package, dependencies read from the binaries, a manual page for
# each program, the copyright and changelog, and no error from lintian where it is installed.
set -euo pipefail
build_dir=$1
source_dir=$2
work=$(mktemp -d /tmp/gedcom-install-XXXXXX)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >"$work/install.log"
programs="gedcom-import gedcom-txt gedcom-site outils"
package=gedcom-creation-de-site
for f in $(printf 'bin/%s share/man/man1/%s.1.gz ' $programs $programs) \
         include/gedcom/tools/text_fields.h include/gedcom/ui/windows.h \
         include/gedcom/platform/terminal/screen.h include/gedcom/platform/dos/drive_letter.h \
         include/gedcom/platform/host/ascii.h lib/libgedcom_tools.a \
         lib/cmake/GedcomTools/GedcomToolsConfig.cmake \
         share/doc/$package/copyright share/doc/$package/changelog.gz; do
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

for p in $programs; do
  # A page whose name line and version are the program's own.
  page=$(zcat "$work/prefix/share/man/man1/$p.1.gz")
  grep -q "^$p \\\\- " <<<"$page" || { echo "the manual page of $p has no NAME line for it"; exit 1; }
  grep -qF "\"$("$work/prefix/bin/$p" --version)\"" <<<"$page" ||
    { echo "the manual page of $p does not give its version"; exit 1; }
done

(cd "$build_dir" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; exit 1; }
version=$("$work/prefix/bin/gedcom-import" --version | cut -d' ' -f2)
arch=$(dpkg --print-architecture)
deb=$work/package/${package}_${version}_$arch.deb
ddeb=$work/package/${package}-dbgsym_${version}_$arch.ddeb
for f in "$deb" "$ddeb"; do
  [ -f "$f" ] || { echo "not made: $(basename "$f")"; ls "$work/package"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
for f in $(printf './usr/bin/%s ./usr/share/man/man1/%s.1.gz ' $programs $programs) \
         ./usr/include/gedcom/tools/dates.h ./usr/include/gedcom/platform/host/fatal.h \
         ./usr/lib/cmake/GedcomTools/GedcomToolsTargets.cmake \
         ./usr/share/doc/$package/copyright ./usr/share/doc/$package/changelog.gz; do
  grep -q " $f\$" <<<"$contents" || { echo "not in $(basename "$deb"): $f"; exit 1; }
done

# Stripped: no debug section left in a program or a library of the package.
dpkg-deb -x "$deb" "$work/unpacked"
for f in "$work"/unpacked/usr/bin/* "$work"/unpacked/usr/lib/*.a; do
  if readelf -S -W "$f" | grep -q ' \.debug_'; then
    echo "debug information left in ${f#"$work"/unpacked}"; exit 1
  fi
done
# The debug package: one file of debug information per program, for this very package.
[ "$(dpkg-deb -c "$ddeb" | grep -c '/usr/lib/debug/\.build-id/.*\.debug$')" -eq 4 ] ||
  { echo "$(basename "$ddeb") does not hold the debug information of the four programs"; exit 1; }
[ "$(dpkg-deb -f "$ddeb" Depends)" = "$package (= $version)" ] ||
  { echo "$(basename "$ddeb") depends on: $(dpkg-deb -f "$ddeb" Depends)"; exit 1; }
# Dependencies read from the binaries, with the versions the symbols need.
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libc6 (>= ' <<<"$depends" || { echo "dependencies not computed: $depends"; exit 1; }
head -1 "$work/unpacked/usr/share/doc/$package/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  { echo "the copyright file is not in the machine-readable format"; exit 1; }

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" "$ddeb" >"$work/lintian.log" 2>&1 ||
    { echo "lintian finds errors:"; cat "$work/lintian.log"; exit 1; }
  echo "lintian: no error in $(basename "$deb") and $(basename "$ddeb")"
else
  echo "lintian is not installed: the package was not checked by it"
fi
echo "installed, consumed and packaged: $(basename "$deb") ($(du -k "$deb" | cut -f1) KB)"
