#!/bin/bash
# Builds the Debian package from a build folder into a scratch folder and
# checks it as a user gets it: its control fields, exactly the program and its
# desktop files inside, and the program unpacked from it answering --help and
# --version and starting its window without a display.
# With --system it then installs the package on this machine with apt-get
# (as root or through sudo), runs the installed program the same way and
# removes the package again, with anything apt-get had to add for it.
# Usage: deb_install.sh [--system] <cpack> <build folder>
set -u
system=""
if [ "${1:-}" = --system ]; then system=1; shift; fi
cpack=$1
build=$(cd "$2" && pwd)
id=org.jiepaixing.Jiepaixing
fail() { echo "FAIL: $*"; exit 1; }

scratch=$(mktemp -d)
installed=""
added=()
cleanup() {
  if [ -n "$installed" ]; then
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 \
      purge -y -q jiepaixing "${added[@]}" >/dev/null || echo "FAIL: could not remove jiepaixing"
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
# apt-get reads the file as its unprivileged user.
chmod 755 "$scratch"

# The program on this machine with no display: help and version on the
# command line, then the window on Qt's offscreen platform, which must still
# be open when it is stopped after a few seconds.
# Usage: run_program <jiepaixing> <package version>
run_program() {
  local program=$1 version=$2 out status home
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help) \
    || fail "$program --help exited with $?"
  grep -q "用法" <<<"$out" || fail "$program --help printed: $out"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version) \
    || fail "$program --version exited with $?"
  [[ "$out" == *" $version"* ]] || fail "$program --version says '$out', the package is $version"
  home=$(mktemp -d -p "$scratch")
  HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen timeout 5 "$program" \
    >"$home/out" 2>&1
  status=$?
  [ $status -eq 124 ] || fail "$program without a display ended with $status: $(cat "$home/out")"
}

start=$SECONDS
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 \
  || fail "cpack exited with $?: $(cat "$scratch/cpack.log")"
debs=("$scratch"/out/jiepaixing_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made: $(ls "$scratch/out")"
deb=${debs[0]}
echo "built $(basename "$deb") in $((SECONDS - start)) s"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = jiepaixing ] || fail "package name $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"
[ "$(field Section)" = utils ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
version=$(field Version)
[ "$(basename "$deb")" = "jiepaixing_${version}_$(field Architecture).deb" ] \
  || fail "file name $(basename "$deb") for version $version"
# The libraries come from dpkg-shlibdeps, the font is added by hand.
depends=$(field Depends)
for package in libc6 libqt6core6 libqt6widgets6 libicu72 libical3 fonts-wqy-zenhei; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
# Either Chinese font the program renders with will do.
[[ ", $depends," == *", fonts-wqy-zenhei | fonts-noto-cjk,"* ]] \
  || fail "Depends does not take either Chinese font: $depends"
[ "$(field Recommends)" = qt6-translations-l10n ] || fail "Recommends: $(field Recommends)"
[ "$(field Homepage)" = https://jiepaixing.org/ ] || fail "Homepage: $(field Homepage)"
# The library is private to the program, so nothing runs ldconfig: the
# package has no maintainer scripts at all.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -Eq '(pre|post)(inst|rm)$' \
  && fail "the package has maintainer scripts: $(dpkg-deb --ctrl-tarfile "$deb" | tar -t)"

expected="./usr/bin/jiepaixing
./usr/lib/jiepaixing/window/libjiepaixing-window.so
./usr/share/applications/$id.desktop
./usr/share/doc/jiepaixing/changelog.gz
./usr/share/doc/jiepaixing/copyright"
for size in 128 16 256 32 48 64; do
  expected+=$'\n'"./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
expected+=$'\n'"./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/man/man1/jiepaixing.1.gz
./usr/share/metainfo/$id.metainfo.xml"
actual=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "the package holds:
$(diff <(echo "$expected") <(echo "$actual"))"
dpkg-deb --contents "$deb" | awk '$6 == "./usr/bin/jiepaixing" && $1 != "-rwxr-xr-x" {exit 1}' \
  || fail "usr/bin/jiepaixing is not rwxr-xr-x"

dpkg-deb -x "$deb" "$scratch/root" || fail "dpkg-deb -x exited with $?"
grep -q "<release version=\"$version\"" "$scratch/root/usr/share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo file names no release $version"
doc=$scratch/root/usr/share/doc/jiepaixing
changelog_version=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version) \
  || fail "the changelog does not read"
[ "$changelog_version" = "$version" ] || fail "the changelog's latest entry is $changelog_version"
head -n 1 "$doc/copyright" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  || fail "the copyright file is not in Debian's machine-readable format"
run_program "$scratch/root/usr/bin/jiepaixing" "$version"
echo "unpacked: --help, --version and a start without a display work"

[ -n "$system" ] || exit 0

if [ "$(id -u)" = 0 ]; then
  sudo=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  fail "installing the package needs root or sudo without a password"
fi
if dpkg-query -W -f='${Status}' jiepaixing 2>/dev/null | grep -q "ok installed"; then
  fail "jiepaixing is installed on this machine already; remove it first (apt-get remove jiepaixing)"
fi
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300)
# What apt-get would add beside the package, to be removed with it.
plan=$("${apt[@]}" install -s "$deb" 2>&1) || fail "apt-get cannot install the package: $plan"
mapfile -t added < <(awk '$1 == "Inst" && $2 != "jiepaixing" {print $2}' <<<"$plan")
[ ${#added[@]} -eq 0 ] || echo "apt-get adds for it (removed again afterwards): ${added[*]}"

start=$SECONDS
installed=1
log=$("${apt[@]}" install -y -q "$deb" 2>&1) || fail "apt-get install exited with $?: $log"
[ "$(command -v jiepaixing)" = /usr/bin/jiepaixing ] || fail "jiepaixing is not on the PATH"
run_program jiepaixing "$version"
for file in "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml" \
            "/usr/share/icons/hicolor/48x48/apps/$id.png"; do
  [ -f "$file" ] || fail "$file is not installed"
done
"${apt[@]}" purge -y -q jiepaixing "${added[@]}" >/dev/null || fail "apt-get purge exited with $?"
installed=""
[ ! -e /usr/bin/jiepaixing ] || fail "/usr/bin/jiepaixing is still there after removal"
[ ! -e "/usr/share/applications/$id.desktop" ] || fail "the menu entry is still there after removal"
echo "installed with apt-get, ran and removed again in $((SECONDS - start)) s"
echo "ok"
