#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's help as help2man reads it: the general help without its
# usage lines (each command's section starts with its own), then each
# command's help under a heading of its own, sub-commands ("diary add")
# included. help2man calls this with --help and --version; JPX_PROGRAM names
# the program.
set -eu
program=${JPX_PROGRAM:?JPX_PROGRAM names the program}
case ${1:-} in
  --version)
    # "节拍星 (jiepaixing) 3.32": the page is named after the command.
    "$program" --version | sed -n '1s/^.*(\(jiepaixing\)) /\1 /p'
    exit ;;
  --help) ;;
  *) echo "usage: $0 --help|--version" >&2; exit 2 ;;
esac

general=$("$program" --help)
# The general help from its command list on.
printf '%s\n' "$general" | sed -n '/^命令 \/ Commands:$/,$p'

# A command's section: a heading, its usage line, its summary and options.
section() {
  echo
  echo "命令 $* / Command $*:"
  "$program" "$@" --help | sed '1s/^用法 \/ Usage: /  /'
}
for word in $(printf '%s\n' "$general" | sed -n '/^命令 \/ Commands:$/,/^$/s/^  \([a-z-]*\) .*/\1/p'); do
  help=$("$program" "$word" --help)
  section "$word"
  # Sub-commands, listed in the command's help as "  diary add …".
  for sub in $(printf '%s\n' "$help" | sed -n "s/^  $word \([a-z]*\) .*/\1/p"); do
    section "$word" "$sub"
  done
done
