#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build folder into a scratch folder and
# checks it as a user gets it: its control fields, exactly the program, its
# desktop files, manual page and documents inside, and the program unpacked
# from it answering --help and --version and starting its window on Qt's
# offscreen platform, or saying that there is no display.
# Then, with --system, it installs the package on this machine with apt-get
# (as root or through sudo), or with --fresh-root in a fresh Debian 12 made
# with debootstrap (as root; the mirror is $DEBIAN_MIRROR or deb.debian.org),
# runs the installed program the same way, searches for it as a Chinese
# software centre does, and purges the package again, with anything apt-get
# had to add for it, leaving none of its files behind.
# Usage: deb_install.sh [--system|--fresh-root] <cpack> <build folder>
set -u
mode=""
case ${1:-} in --system|--fresh-root) mode=$1; shift ;; esac
cpack=$1
build=$(cd "$2" && pwd)
id=org.jiepaixing.Jiepaixing
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/fresh_root.sh"

scratch=$(mktemp -d)
# The root the package is installed into: "" for this machine.
target=""
installed=""
added=()
cleanup() {
  if [ -n "$installed" ]; then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 \
      purge -y -q jiepaixing "${added[@]}" >/dev/null || echo "FAIL: could not remove jiepaixing"
  fi
  [ -z "$target" ] || drop_fresh_root "$target"
  rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT
# apt-get reads the file as its unprivileged user.
chmod 755 "$scratch"

# Commands in the root the package goes into: as root (for apt-get) and as
# they come (for the program); in a fresh root both through chroot.
sudo=()
as_root() { if [ -n "$target" ]; then chroot "$target" "$@"; else "${sudo[@]}" "$@"; fi; }
run=()

# The program with no display: help and version on the command line, the
# window on Qt's offscreen platform, which must still be open when it is
# stopped after a few seconds, and without any platform a message and
# status 1. `home` is a new folder as the program sees it, at $target$home.
# Usage: run_program <jiepaixing> <package version> <home>
run_program() {
  local program=$1 version=$2 home=$3 out status
  local bare=("${run[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
  out=$("${bare[@]}" "$program" --help) || fail "$program --help exited with $?"
  grep -q "用法" <<<"$out" || fail "$program --help printed: $out"
  out=$("${bare[@]}" "$program" --version) || fail "$program --version exited with $?"
  [[ "$out" == *" $version"* ]] || fail "$program --version says '$out', the package is $version"
  "${run[@]}" env HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
    timeout 5 "$program" >"$target$home/out" 2>&1
  status=$?
  [ $status -eq 124 ] || fail "$program offscreen ended with $status: $(cat "$target$home/out")"
  out=$("${bare[@]}" HOME="$home" "$program" 2>&1)
  status=$?
  [ $status -eq 1 ] && [[ "$out" == "没有图形显示"* ]] \
    || fail "$program without a display ended with $status: $out"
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
mkdir "$scratch/home"
run_program "$scratch/root/usr/bin/jiepaixing" "$version" "$scratch/home"
echo "unpacked: --help, --version and a start without a display work"

[ -n "$mode" ] || exit 0

if [ "$mode" = --fresh-root ]; then
  start=$SECONDS
  target=$scratch/fresh
  why=$(make_fresh_root "$target" "$scratch/debootstrap.log") || fail "$why"
  run=(chroot "$target")
  # A software centre's search, as a Chinese desktop has it.
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q appstream >"$scratch/apt.log" 2>&1 \
    || fail "apt-get install appstream in the fresh root: $(tail "$scratch/apt.log")"
  echo "a fresh Debian 12 (minbase) made in $((SECONDS - start)) s"
elif [ "$(id -u)" != 0 ]; then
  command -v sudo >/dev/null && sudo -n true 2>/dev/null \
    || fail "installing the package needs root or sudo without a password"
  sudo=(sudo -n)
fi
if as_root dpkg-query -W -f='${Status}' jiepaixing 2>/dev/null | grep -q "ok installed"; then
  fail "jiepaixing is installed on this machine already; remove it first (apt-get remove jiepaixing)"
fi
cp "$deb" "$target/tmp/" || fail "cannot copy the package into the root"
package=/tmp/$(basename "$deb")
apt=(as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300)
# What apt-get would add beside the package, to be removed with it.
plan=$("${apt[@]}" install -s "$package" 2>&1) || fail "apt-get cannot install the package: $plan"
mapfile -t added < <(awk '$1 == "Inst" && $2 != "jiepaixing" {print $2}' <<<"$plan")
[ ${#added[@]} -eq 0 ] || echo "apt-get adds for it (removed again afterwards): ${#added[@]} packages"

start=$SECONDS
installed=1
log=$("${apt[@]}" install -y -q "$package" 2>&1) || fail "apt-get install exited with $?: $log"
rm -f "$target$package"
[ "$("${run[@]}" sh -c 'command -v jiepaixing')" = /usr/bin/jiepaixing ] \
  || fail "jiepaixing is not on the PATH"
home=$(mktemp -d -p "${target:-$scratch}${target:+/tmp}")
run_program jiepaixing "$version" "${home#"$target"}"
for file in "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml" \
            "/usr/share/icons/hicolor/48x48/apps/$id.png" /usr/share/man/man1/jiepaixing.1.gz \
            /usr/share/doc/jiepaixing/copyright; do
  [ -f "$target$file" ] || fail "$file is not installed"
done
# Found as a software centre finds it, under each language's word for it.
if "${run[@]}" sh -c 'command -v appstreamcli' >/dev/null; then
  for search in "zh_CN 生物节律" "zh_TW 生物節律" "en biorhythm"; do
    read -r language word <<<"$search"
    found=$("${run[@]}" env LC_ALL=C.UTF-8 LANGUAGE="$language" appstreamcli search --no-cache \
            "$word" 2>&1)
    grep -q "$id" <<<"$found" || fail "a $language software centre does not find '$word': $found"
  done
  echo "a software centre finds it by 生物节律, 生物節律 and biorhythm"
fi
files=$(as_root dpkg-query -L jiepaixing) || fail "dpkg knows no files of jiepaixing"
log=$("${apt[@]}" purge -y -q jiepaixing "${added[@]}" 2>&1) || fail "apt-get purge exited with $?: $log"
installed=""
state=$(as_root dpkg-query -W -f='${db:Status-Abbrev}' jiepaixing 2>/dev/null)
[ -z "$state" ] || [[ "$state" == "un"* ]] || fail "dpkg still knows jiepaixing: $state"
left=""
while read -r file; do
  [ -f "$target$file" ] || [ -L "$target$file" ] && left+=" $file"
done <<<"$files"
for folder in /usr/lib/jiepaixing /usr/share/doc/jiepaixing; do
  [ -e "$target$folder" ] && left+=" $folder"
done
[ -z "$left" ] || fail "left behind after the purge:$left"
echo "installed with apt-get, ran and purged again in $((SECONDS - start)) s, nothing left behind"
echo "ok"
