#!/usr/bin/env bash
# Fails when a file of src/ includes a header against the layer order. The layers are the lines of
# src/layers.txt, lowest first; a file of src/A/ may include:
#   - headers of A and of the layers below A;
#   - the interface header of any layer: a file named <Class>Interface.h, header-only, which itself
#     includes nothing but platform/ headers and other interface headers;
#   - headers of a platform library (a folder inside src/platform/, such as src/platform/sdl/) only from
#     inside that library or from app/.
# An include without a folder ("Foo.h") is a header beside the file. Every folder of src/ is a layer.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A rank
layers=()
while read -r layer _; do
    case "$layer" in '' | '#'*) continue ;; esac
    rank[$layer]=${#layers[@]}
    layers+=("$layer")
done < src/layers.txt

bad=0
fail() {
    echo "check-layers: $*" >&2
    bad=1
}

for dir in src/*/; do
    name=$(basename "$dir")
    [ -n "${rank[$name]+set}" ] || fail "src/$name/ is in no layer: add it to src/layers.txt"
done
for layer in "${layers[@]}"; do
    [ -d "src/$layer" ] || fail "src/layers.txt names $layer, but there is no src/$layer/"
done

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)"'
while IFS= read -r file; do
    rel=${file#src/}
    from=${rel%%/*}
    library=""  # the platform library the file is in, if any ("platform/sdl")
    if [[ $rel == platform/*/* ]]; then
        library=${rel#platform/}
        library=platform/${library%%/*}
    fi
    interface=0
    [[ $file == *Interface.h ]] && interface=1
    [[ $file == *Interface.cpp ]] && fail "$file: an interface header is header-only; move the code into the class"
    number=0
    while IFS= read -r text || [ -n "$text" ]; do
        number=$((number + 1))
        [[ $text =~ $include_re ]] || continue
        inc=${BASH_REMATCH[1]}
        [[ $inc == */* ]] || continue
        to=${inc%%/*}
        where="$file:$number: #include \"$inc\""
        if [ -z "${rank[$to]+set}" ]; then
            fail "$where: $to/ is no layer of src/layers.txt"
        elif [[ $inc == platform/*/* ]]; then
            target=${inc#platform/}
            target=platform/${target%%/*}
            [[ $library == "$target" || $from == app ]] ||
                fail "$where: src/$target/ is a platform library that only app/ includes"
        elif ((interface)); then
            [[ $to == platform || $inc == *Interface.h ]] ||
                fail "$where: an interface header includes only platform/ headers and other interface headers"
        elif ((rank[$to] > rank[$from])) && [[ $inc != *Interface.h ]]; then
            fail "$where: $from/ lies below $to/; include an interface header of $to/ (<Class>Interface.h) or call by name"
        fi
    done < "$file"
done < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

if ((bad)); then
    echo "check-layers: the layers, lowest first: ${layers[*]} (src/layers.txt)" >&2
    exit 1
fi
echo "check-layers: every include follows the layer order (${layers[*]})"
