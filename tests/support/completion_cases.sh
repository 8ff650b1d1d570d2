#!/usr/bin/env bash
# Calls the bash completion of vedosys-cli as bash would, with COMP_WORDS and
# COMP_CWORD set, and checks COMPREPLY. $1: the completion file, $2: the
# folder of the built vedosys-cli.
set -u
source "$1" || exit 1
PATH="$2:$PATH"
failed=0

reply()
{
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _vedosys_cli
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd'|'
}

# exact EXPECTED WORDS...: the replies, sorted, joined by |
exact()
{
    local expected=$1; shift
    local got; got=$(reply "$@")
    if [[ $got != "$expected" ]]; then
        echo "FAIL: '${*:2}': expected [$expected], got [$got]"
        failed=1
    fi
}

# has 'A B C' WORDS...: every one of A, B, C among the replies
has()
{
    local wanted=$1; shift
    local got; got="|$(reply "$@")|"
    local w
    for w in $wanted; do
        if [[ $got != *"|$w|"* ]]; then
            echo "FAIL: '${*:2}': no $w in [$got]"
            failed=1
        fi
    done
}

# Commands and options come from the program's help.
has 'makedb update-catalogue search export print renew history unit help' vedosys-cli ''
exact 'update-catalogue' vedosys-cli up
exact 'search' vedosys-cli help se
exact '--help|--version' vedosys-cli --
has '--kind --pdf --printer --folder --help --version' vedosys-cli print --
exact '--pdf|--printer' vedosys-cli print --kind 0 --p
exact '--catalogue|--dry-run|--encoding|--folder|--help|--version' vedosys-cli update-catalogue --
has 'orders subscribe modify unsubscribe clear customer' vedosys-cli ''
exact '--copies|--folder|--help|--kind|--months|--title|--version' vedosys-cli subscribe 1-1 --
exact '--yes' vedosys-cli clear --kind 0 --y
exact '0|1|2' vedosys-cli orders --kind ''
# Values.
exact '0|1|2' vedosys-cli export --kind ''
exact 'gb18030|utf-8' vedosys-cli makedb --encoding ''
exact '报刊名称' vedosys-cli search --kind 0 --field 报刊名
# After a bare --printer another option may follow.
has '--folder --kind' vedosys-cli print --printer --
# Names with blanks stay one reply; --folder offers folders only.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/月报 目录" && touch "$work/清单 一.pdf"
cd "$work" || exit 1
exact '月报 目录|清单 一.pdf' vedosys-cli print --kind 0 --pdf ''
exact '月报 目录' vedosys-cli search --folder ''
exact '清单 一.pdf' vedosys-cli export --out = 清

[[ $failed == 0 ]] && echo "all completion cases passed"
exit $failed
