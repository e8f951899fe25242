# SPDX-License-Identifier: GPL-3.0-or-later
# A fresh Debian 12 in a folder, for the checks that install into one what
# a user's new machine would get. Sourced; needs root and debootstrap.
# The mirror is $DEBIAN_MIRROR, or deb.debian.org.

# Makes the root in <folder> (debootstrap's minbase variant of bookworm,
# the smallest Debian there is), able to reach the mirror, with /proc
# mounted (the program finds its window library through /proc/self/exe).
# Says why on stdout and returns 1 when it cannot.
# Usage: make_fresh_root <folder> <log file>
make_fresh_root() {
  local folder=$1 log=$2
  [ "$(id -u)" = 0 ] || { echo "making a fresh root needs root"; return 1; }
  debootstrap --variant=minbase bookworm "$folder" "${DEBIAN_MIRROR:-http://deb.debian.org/debian}" \
    >"$log" 2>&1 || { echo "debootstrap exited with $?: $(tail -n 5 "$log")"; return 1; }
  cp /etc/resolv.conf "$folder/etc/resolv.conf"
  mount -t proc proc "$folder/proc" || { echo "cannot mount /proc in $folder"; return 1; }
}

# Unmounts what make_fresh_root mounted, so that the folder can be removed
# (with rm --one-file-system, which never reaches into a mount left behind).
# Usage: drop_fresh_root <folder>
drop_fresh_root() {
  if mountpoint -q "$1/proc"; then umount -l "$1/proc"; fi
}
