#!/bin/sh
# Adds a level to a copy of the content folder by the README's steps for a level designer: the
# scene copied from an existing level, its scene record, its id at the end of the configuration's
# level list, its three rows in the translation table, the built-in files made as the build makes
# them; the validator passes and the autoplay wins the new level. Then the validator must fail,
# naming what is missing, on a misspelt scene record and on a level without its texts.
#
#   add-a-level.sh CONTENT-VALIDATOR CONFIG-TOOL CROSS-PROMO-TOOL PUZZLE-PARADE CONTENT WORK-FOLDER
set -u
validator=$1 configTool=$2 crossPromoTool=$3 game=$4 content=$5 work=$6
c="$work/content"
fail() { echo "FAILED: $*"; exit 1; }

rm -rf "$work" && mkdir -p "$work" && cp -R "$content" "$c" || fail "cannot copy $content"
cp "$c/scenes/Level3.json" "$c/scenes/Level10.json"
sed -z -i 's/\("miniGames": \[\)/\1\n   { "sceneName": "Level10", "sceneId": "L10" },/' "$c/levels/Progression.json"
sed -z -i 's/\("levelsData": \[[^]]*"\)\(\s*\]\)/\1, "L10"\2/' "$c/config/default-config.json"
grep -q '"L10"' "$c/config/default-config.json" || fail "the level list was not found"
printf '%s\n' \
    'L10	Put the apple in the basket again	Pon otra vez la manzana en la cesta	もう一度リンゴをかごへ	再把苹果放进篮子' \
    'L10 mid	Drag it there	Arrástrala allí	ドラッグしよう	拖过去' \
    'L10 win	Well kept!	¡Bien guardada!	しまえたね！	放好啦！' >>"$c/localization/Texts.tsv"

"$validator" "$c" || fail "the validator refuses the new level"
# The rebuild: the content copied beside the sources, with the files the build generates.
built="$work/built"
cp -R "$c" "$built" && "$configTool" "$c/config/default-config.json" "$built/Config/data.bin" >/dev/null &&
    "$crossPromoTool" "$c/config/cross-promo-default.json" "$built" >/dev/null || fail "the built-in files"
out=$("$game" --headless --autoplay --offline --content "$built" --level L10 --data-dir "$work/data" 2>/dev/null)
echo "$out"
echo "$out" | grep -q '^level [0-9]* L10 won ' || fail "the autoplay did not win L10"
echo "$out" | tail -n 1 | grep -qx 'ended on ComingSoon' || fail "the run did not end on ComingSoon"

sed -i 's/"Level10"/"Levle10"/' "$c/levels/Progression.json"
out=$("$validator" "$c" 2>&1) && fail "a misspelt scene record passes"
echo "$out" | grep -q 'levels/Progression.json: scene record "L10": no scene document scenes/Levle10.json' ||
    fail "the misspelt record is not named: $out"
echo "$out" | grep -q ', 1 problem(s)$' || fail "more than the misspelt record: $out"
sed -i 's/"Levle10"/"Level10"/' "$c/levels/Progression.json"
sed -i '/^L10/d' "$c/localization/Texts.tsv"
out=$("$validator" "$c" 2>&1) && fail "a level without texts passes"
for kind in 'objective ("L10")' 'secondary objective ("L10 mid")' 'punch line ("L10 win")'; do
    echo "$out" | grep -qF "Texts.tsv: level \"L10\": no $kind in any language" || fail "no line for the $kind: $out"
done
echo "$out" | grep -q ', 3 problem(s)$' || fail "more than the three texts: $out"
echo "ok: a level added the README's way plays, and its broken references are named"
