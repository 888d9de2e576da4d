#!/usr/bin/env bash
# Checks the #include lines of engine/, framework/, game/, tests/, bench/, fuzz/ and tools/ against the folder map
# of docs/ARCHITECTURE.md. A file may include its own folder (any subfolder of it), a folder of a
# lower rank, and the folders its row names as extras. Folders of one rank are peers and do not
# include each other unless a row says so. Prints every offending file:line and include; exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."

# rank  folder                  extras it may also include
LAYERS='
10   engine/lang
20   engine/core
25   engine/assets
30   engine/physics
35   engine/net
38   engine/audio
40   engine/ui
42   engine/render
46   engine/desktop
50   engine/platform
110  framework/collections
120  framework/core
130  framework/io
140  framework/network
150  framework/assets
160  framework/audio
170  framework/data
180  framework/session
190  framework/platform
200  framework/ui
310  game/common
320  game/data
330  game/session
335  game/audio
340  game/ui
350  game/junction
350  game/map               game/junction
350  game/hud               game/map game/junction
350  game/meta              game/map game/junction
355  game/shell
357  game/devtools
360  game/app
900  bench
900  fuzz
900  tools
'
# Tests sit at the rank of the folder they test (tests/<folder>). Any test may include tests/support,
# which itself includes only the engine (a test includes the support headers its module can link).
TEST_SUPPORT_RANK=35

# The table above and the one of docs/ARCHITECTURE.md must name the same folders at the same ranks.
doc_rows=$(sed -nE 's/^\| ([0-9]+) \| ([a-z/]+) \|.*/\1 \2/p' docs/ARCHITECTURE.md)
script_rows=$(printf '%s\n' "$LAYERS" | awk 'NF >= 2 { print $1, $2 }')
if [ "$doc_rows" != "$script_rows" ]; then
    echo "scripts/check-layers.sh: its table differs from docs/ARCHITECTURE.md's folder map:" >&2
    diff <(printf '%s\n' "$script_rows") <(printf '%s\n' "$doc_rows") >&2 || true
    exit 1
fi

dirs=()
for d in engine framework game tests bench fuzz tools; do [ -d "$d" ] && dirs+=("$d"); done

grep -rnE --include='*.hpp' --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${dirs[@]}" |
awk -v layers="$LAYERS" -v supportRank="$TEST_SUPPORT_RANK" '
BEGIN {
    n = split(layers, rows, "\n")
    for (i = 1; i <= n; i++) {
        c = split(rows[i], f, /[ \t]+/)
        k = 0
        for (j = 1; j <= c; j++) if (f[j] != "") g[++k] = f[j]
        if (k < 2) continue
        rank[g[2]] = g[1] + 0
        folders[++nf] = g[2]
        for (j = 3; j <= k; j++) extra[g[2] SUBSEP g[j]] = 1
    }
    bad = 0
}
# The map folder a path belongs to: the longest folder of the table it lies in.
function owner(path,    i, best) {
    best = ""
    for (i = 1; i <= nf; i++)
        if ((path == folders[i] || index(path, folders[i] "/") == 1) && length(folders[i]) > length(best)) best = folders[i]
    return best
}
function place(path,    o) {
    if (index(path, "tests/support/") == 1) { placeFolder = "tests/support"; placeRank = supportRank; return 1 }
    if (index(path, "tests/") == 1) path = substr(path, 7)
    o = owner(path)
    if (o == "") return 0
    placeFolder = o; placeRank = rank[o]
    return 1
}
{
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    inc = text; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
    if (!place(file)) { printf "%s:%s: folder is not on the map (docs/ARCHITECTURE.md)\n", file, line; bad = 1; next }
    from = placeFolder; fromRank = placeRank
    if (inc !~ /\//) next                          # a header beside the file
    if (inc !~ /^(engine|framework|game|tests|bench|fuzz)\//) next
    if (!place(inc)) { printf "%s:%s: includes \"%s\", a folder that is not on the map\n", file, line, inc; bad = 1; next }
    to = placeFolder; toRank = placeRank
    if (to == from || toRank < fromRank || ((from SUBSEP to) in extra)) next
    if (index(file, "tests/") == 1 && to == "tests/support") next
    printf "%s:%s: #include \"%s\": %s must not include %s (%s)\n", file, line, inc, from, to, (fromRank == toRank ? "a peer" : "above it")
    bad = 1
}
END { exit bad }
'
