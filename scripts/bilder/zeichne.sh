#!/bin/sh
# Redraws the images of resources/images (needs qtbase5-dev).
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
g++ -std=c++17 -fPIC zeichne.cpp -o "$tmp/zeichne" $(pkg-config --cflags --libs Qt5Gui)
QT_QPA_PLATFORM=offscreen "$tmp/zeichne" ../../resources/images
rm -rf "$tmp"
