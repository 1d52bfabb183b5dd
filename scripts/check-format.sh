#!/usr/bin/env bash
# Fails when a C++ file of the tree is not formatted by the pinned clang-format (major version 14, the one
# Debian 12 ships; another version formats some constructs differently). Fix with:
#     git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || true)
if [ -z "$format" ]; then
    echo "check-format: clang-format-14 is missing (Debian package clang-format-14)" >&2
    exit 1
fi
files=$(git ls-files '*.cpp' '*.h'; git ls-files --others --exclude-standard '*.cpp' '*.h')
bad=$(echo "$files" | xargs "$format" --dry-run 2>&1 | grep -o '^[^:]*:[0-9]*:[0-9]*: warning' | cut -d: -f1 | sort -u || true)
if [ -n "$bad" ]; then
    echo "check-format: these files are not formatted (clang-format-14 -i FILE):" >&2
    echo "$bad" >&2
    exit 1
fi
echo "check-format: every C++ file is formatted"
