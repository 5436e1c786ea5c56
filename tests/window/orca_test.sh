#!/bin/sh
# The game heard through Orca, Debian's screen reader: a round played by keyboard, and what Orca said of it.
set -u
game=$1
. "$(dirname "$0")/../support/testlib.sh"
transcript=$(mktemp -t orca-said.XXXXXX)
trap 'rm -f "$transcript"' EXIT
# Every failure shows what Orca said.
game_log=$transcript
sh "$(dirname "$0")/orca_round.sh" "$game" suite >"$transcript" 2>&1
status=$?
[ "$status" -eq 77 ] && skip "$(sed -n 's/^SKIP: //p' "$transcript")"
check() {
    echo "$1" | grep -q . || fail "$2"
}
said() { grep -E "^ *-?[0-9.]+ s  '$1'\$" "$transcript"; }
[ "$status" -eq 0 ] || fail "the round under Orca did not play through (status $status)"
first_press=$(said 'space ' | head -n 1 | awk '{ print $1 }')
# Orca speaks the newest value it has: on a busy machine the minute may have gone on to 1 percent by then.
started=$(said '[0-2] percent\.' | head -n 1 | awk '{ print $1 }')
check "$(awk -v p="${first_press:-0}" -v s="${started:-999}" 'BEGIN { if (s - p >= 0 && s - p <= 1.5) print "ok" }')" \
    "the first press was not followed within 1.5 s by the minute's start ('0 percent.' to '2 percent.')"
check "$(said '[1-9][0-9] percent\.' | sed -n 3p)" "fewer than three reports of the minute's progress"
check "$(said 'Click Me push button 3 pushes\.')" "where-am-I on the button did not say '3 pushes'"
# Until the verdict the game itself says nothing but the minute's progress: Orca's key echo and where-am-I aside.
unexpected=$(grep -E "^ *-?[0-9.]+ s  '" "$transcript" | awk "/'alert Blah\\.'/ { exit } { print }" |
    grep -vE "'(space |return |[0-9]+ percent\.|Click Me push button 3 pushes\.|Screen reader on\.|Der Tastenrenner frame\.|Click Me push button\.|0 pushes\.)'\$")
[ -z "$unexpected" ] || fail "said during the round: $unexpected"
verdict="Did you try\? / Should this message display again\? / [0-9]+ pushes, a new record\.?"
check "$(said "$verdict")" "the verdict was not spoken with its count and the new record"
# The box is read once as a window: it stays the same window through the presses still coming at the bell and
# through Yes, so the reader has no new window to start over with.
check "$(said 'alert Blah\.' | wc -l | grep -x 1)" "the alert was presented $(said 'alert Blah\.' | wc -l) times, not once"
# Each Yes has the verdict with its count said again, and nothing else, until No.
utterance_lines() { grep -E "^ *-?[0-9.]+ s  '" "$transcript" | grep -nE "$1" | cut -d: -f1; }
alert_line=$(utterance_lines "'alert Blah\.'\$" | head -n 1)
yes_line=$(utterance_lines "'return '\$" | awk -v a="$alert_line" '$1 > a' | head -n 1)
no_line=$(utterance_lines "'n '\$" | tail -n 1)
check "$yes_line" "no Yes (Return) was heard after the verdict"
before=$(utterance_lines "'$verdict'\$" | awk -v y="$yes_line" '$1 < y' | wc -l)
after=$(utterance_lines "'$verdict'\$" | awk -v y="$yes_line" '$1 > y' | wc -l)
if [ "$before" -ne 1 ] || [ "$after" -ne 1 ]; then
    fail "the verdict with its count was said $before times before Yes and $after times after it, not once each"
fi
extra=$(grep -E "^ *-?[0-9.]+ s  '" "$transcript" | sed -n "$((yes_line + 1)),$((no_line - 1))p" |
    grep -vE "'$verdict'\$")
[ -z "$extra" ] || fail "between Yes and No Orca said more than the verdict: $extra"
echo "Orca said the minute, the count and the verdict:"
grep -vE "'space '\$" "$transcript"
