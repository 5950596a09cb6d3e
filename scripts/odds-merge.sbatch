#!/usr/bin/env bash
# The merge of odds-array.sbatch's shards as a job of its own, started once every task of the
# array has ended well:
#
#   array=$(sbatch --parsable --array=0-63 --cpus-per-task=16 odds-array.sbatch)
#   sbatch --dependency=afterok:"$array" odds-merge.sbatch
#
# It writes the whole table as JSON to odds.json (ODDS_RESULT) in the folder of the submission,
# and the table to its log, odds-merge-JOB.log. When shards are missing or damaged, the log
# names each and gives the sbatch line that plays them again; nothing is written to odds.json.
# Settings, from the environment of the submission: ODDS_DIR (default odds-shards) and
# VANTREL_SIM, as for the array.
#SBATCH --job-name=vantrel-merge
#SBATCH --output=odds-merge-%j.log
set -euo pipefail

dir=${ODDS_DIR:-odds-shards}
result=${ODDS_RESULT:-odds.json}
sim=${VANTREL_SIM:-$(command -v vantrel-sim || echo ./vantrel-sim)}

# The names go to merge on its standard input, so that any number of shards fits.
shards() { printf '%s\n' "$dir"/shard-*.json; }
part=$(mktemp "$result.part.XXXXXX")
trap 'rm -f "$part"' EXIT
chmod "$(printf '%o' $((0666 & ~0$(umask))))" "$part"  # mktemp's 0600 would hide the result
shards | "$sim" merge --from - --json >"$part"
mv -f "$part" "$result"
shards | "$sim" merge --from -
echo "odds-merge: the whole table in $result" >&2
