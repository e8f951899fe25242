#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project starts with its licence line: C++, CMake,
# shell, Python, the Makefile and the scripts under .ci/. The line is the
# file's first, or its second after a "#!" line:
#   // SPDX-License-Identifier: GPL-3.0-or-later     (C++)
#   # SPDX-License-Identifier: GPL-3.0-or-later      (the others)
# With no option the line is put into each file that lacks it (nothing else
# changes); with --check the files that lack it are listed, and the status
# is 1 when there are any.
# Usage: licence_lines.sh [--check] [source folder]
set -euo pipefail
check=""
if [ "${1:-}" = --check ]; then check=1; shift; fi
cd "${1:-$(dirname "$0")/..}"
identifier="SPDX-License-Identifier: GPL-3.0-or-later"

# The source files, as git has them (new files included, ignored ones not).
sources() {
  git ls-files --cached --others --exclude-standard -- \
    '*.cpp' '*.h' '*.sh' '*.py' '*.cmake' '*CMakeLists.txt' Makefile '.ci/*' \
    | while read -r file; do
        case $file in
          .ci/*) [ "$(head -c 2 "$file")" = "#!" ] || continue ;;
        esac
        [ -f "$file" ] && echo "$file"
      done
}

comment_of() {
  case $1 in *.cpp|*.h) echo "// $identifier" ;; *) echo "# $identifier" ;; esac
}

has_line() {
  head -n 2 "$1" | grep -qxF "$(comment_of "$1")"
}

missing=()
while read -r file; do
  has_line "$file" || missing+=("$file")
done < <(sources)

if [ -n "$check" ]; then
  if [ ${#missing[@]} -gt 0 ]; then
    echo "These files do not start with the licence line ($(comment_of x.cpp) or" \
         "$(comment_of x.sh)); tools/licence_lines.sh puts it in:"
    printf '  %s\n' "${missing[@]}"
    exit 1
  fi
  echo "ok"
  exit 0
fi

for file in "${missing[@]}"; do
  line=$(comment_of "$file")
  if [ "$(head -c 2 "$file")" = "#!" ]; then
    sed -i "1a $line" "$file"
  else
    sed -i "1i $line" "$file"
  fi
  echo "$file"
done
