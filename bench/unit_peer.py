#!/usr/bin/env python3
"""The peer of `vedosys-cli unit add` (bench/compare case u): what a clerk
would otherwise do, python3 with xlrd reading the same exported .xls lists and
pandas grouping them into the same consolidated order (code and period: total
copies and amount).

    bench/unit_peer.py DIR [--rows FILE]

Prints the wall time in ms. --rows also writes the grouped order as
tab-separated code, period, copies and amount (two decimals), sorted, for
bench/compare to check against ours. Needs python3-xlrd and python3-pandas.
"""
import glob
import os
import sys
import time

import pandas
import xlrd


def main():
    folder = sys.argv[1]
    rows_out = sys.argv[3] if len(sys.argv) > 3 and sys.argv[2] == "--rows" else None
    start = time.monotonic()
    frames = []
    for path in sorted(glob.glob(os.path.join(folder, "*.xls"))):
        book = xlrd.open_workbook(path, encoding_override="gbk")
        sheet = book.sheet_by_index(0)
        rows = [sheet.row_values(r) for r in range(1, sheet.nrows) if sheet.cell_value(r, 0) != "合计"]
        frame = pandas.DataFrame(rows, columns=["报刊代号", "报刊名称", "份数", "订期", "金额"])
        frame["部门"] = os.path.basename(path).split("（")[0]
        frames.append(frame)
    lines = pandas.concat(frames)
    order = lines.groupby(["报刊代号", "订期"], sort=True).agg({"份数": "sum", "金额": "sum"})
    elapsed = (time.monotonic() - start) * 1000
    print("peer: %d files, %d lines, %d order rows: %.0f ms wall" % (len(frames), len(lines), len(order), elapsed))
    if rows_out:
        with open(rows_out, "w", encoding="utf-8") as f:
            for (code, period), row in order.iterrows():
                f.write("%s\t%s\t%d\t%.2f\n" % (code, period, int(row["份数"]), row["金额"]))


if __name__ == "__main__":
    main()
