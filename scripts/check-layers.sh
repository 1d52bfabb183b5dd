#!/usr/bin/env bash
# Fails when a file of src/ includes a header against the layer order. The layers are the lines of
# src/layers.txt, lowest first; a file of src/A/ may include:
#   - headers of A and of the layers below A, and nothing of a higher layer: where A calls upward, A holds
#     the interface (<Class>Interface.h) and the higher layer implements it;
#   - headers of a platform library (a folder inside src/platform/, such as src/platform/sdl/) only from
#     inside that library or from app/.
# An include names a path from src/ ("level/Foo.h" or <level/Foo.h>); one without a folder ("Foo.h") is a
# header beside the file. Every folder of src/ is a layer, and every file of src/ is in one.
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

# "..." and <...>: src/ is on the include path, so <level/Foo.h> reaches a layer too.
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]*)[">]'
while IFS=: read -r file number text; do
    rel=${file#src/}
    from=${rel%%/*}
    [ -n "${rank[$from]+set}" ] || continue  # a folder of no layer, reported above
    library=""  # the platform library the file is in, if any ("platform/sdl")
    if [[ $rel == platform/*/* ]]; then
        library=${rel#platform/}
        library=platform/${library%%/*}
    fi
    [[ $text =~ $include_re ]] || continue
    open=${BASH_REMATCH[1]}
    inc=${BASH_REMATCH[2]}
    [[ $inc == */* ]] || continue
    to=${inc%%/*}
    close='"'
    if [[ $open == '<' ]]; then
        # a system header (<sys/stat.h>, <curl/curl.h>) is no business of the layers
        [ -n "${rank[$to]+set}" ] || continue
        close='>'
    fi
    where="$file:$number: #include $open$inc$close"
    if [ -z "${rank[$to]+set}" ]; then
        fail "$where: $to/ is no layer of src/layers.txt"
    elif [[ $inc == platform/*/* ]]; then
        target=${inc#platform/}
        target=platform/${target%%/*}
        [[ $library == "$target" || $from == app ]] ||
            fail "$where: src/$target/ is a platform library that only app/ includes"
    elif ((rank[$to] > rank[$from])); then
        fail "$where: $from/ lies below $to/; declare what $from/ needs in an interface of its own (<Class>Interface.h in src/$from/ or a lower layer) that $to/ implements, or call by name"
    fi
done < <(find src -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.inc' \) -print0 | sort -z |
    xargs -0 grep -nHE '^[[:space:]]*#[[:space:]]*include')
for file in src/*; do
    [ -d "$file" ] || [ "$file" == src/layers.txt ] || fail "$file: every file of src/ lies in the folder of a layer"
done

if ((bad)); then
    echo "check-layers: the layers, lowest first: ${layers[*]} (src/layers.txt)" >&2
    exit 1
fi
echo "check-layers: every include follows the layer order (${layers[*]})"
