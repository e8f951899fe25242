#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the PNG icons from the SVG. The PNGs are committed, so the build
# needs no SVG renderer; run this (Debian package librsvg2-bin) after
# changing the SVG.
set -eu
cd "$(dirname "$0")/hicolor"
id=org.jiepaixing.Jiepaixing
for size in 16 32 48 64 128 256; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "scalable/apps/$id.svg" -o "${size}x${size}/apps/$id.png"
done
