#!/usr/bin/env python3
"""Writes a generated catalogue of any size for the benchmarks: DIR/POST.csv,
DIR/NOPOST.csv and DIR/POSTFOREIGN.csv with the demo catalogue's headers, for
`vedosys-cli makedb`. Every row is a function of its index, so the same sizes
always give the same files. About 30% of the titles contain 日报 (the keyword
bench/compare searches for); every fourth remark is empty, every fifth long.

    bench/make_catalogue.py --out DIR --rows 300000 [--other-rows 1000]
"""
import argparse
import csv
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DEMO = os.path.join(HERE, "..", "data", "demo")
TABLES = ("POST", "NOPOST", "POSTFOREIGN")
KEYWORD = "日报"
CONTAINS_PERCENT = 30

PREFIX = ["中国", "人民", "当代", "现代", "大众", "青年", "少年", "科学", "环球", "文化", "城市", "家庭",
          "健康", "法制", "经济", "农村", "读者", "教育", "时代", "南方", "北方", "民族", "国际", "艺术"]
MIDDLE = ["", "", "", "科技", "财经", "教育", "卫生", "体育", "文学", "电脑", "旅游", "摄影", "书法",
          "音乐", "美术", "园艺", "汽车", "数学", "英语", "作文", "历史", "地理", "军事", "法律"]
# None of these contains 日报, so only the KEYWORD suffix matches a search for it.
OTHER_SUFFIX = ["晚报", "周刊", "画报", "文摘", "导报", "研究", "学报", "月刊", "杂志", "天地", "之友",
                "参考", "世界", "论坛", "博览", "时报", "文艺", "生活", "故事会", "评论", "动态"]
FOREIGN = ["Time", "Newsweek", "The Economist", "National Geographic", "Nature", "Science",
           "Scientific American", "The Lancet", "Forbes", "Wired", "IEEE Spectrum", "The Atlantic"]
PLACES = ["北京", "上海", "天津", "重庆", "广州", "南京", "杭州", "武汉", "成都", "西安", "沈阳", "长沙",
          "济南", "郑州", "福州", "昆明", "合肥", "南昌", "石家庄", "哈尔滨", "兰州", "太原"]
CATS = ["综合类报纸", "经济与管理", "文学艺术", "少年儿童读物", "教育", "医药卫生", "科学技术", "农业",
        "法律", "体育", "生活与时尚", "历史地理", "计算机与互联网", "军事", "语言文字", "哲学社会科学"]
DATES = ["每日", "周一", "周三", "周五", "每月1日", "每月15日", "单月10日", "季末"]
FREQ = ["日刊", "周刊", "周二刊", "周三刊", "旬刊", "半月刊", "月刊", "双月刊", "季刊"]
ISSUES = [300, 52, 104, 156, 36, 24, 12, 6, 4]
SORTS = ["报纸", "期刊"]
SENTENCES = ["面向广大读者，内容丰富，图文并茂。", "全国中文核心期刊。", "国内外公开发行，逢周一、周四出版。",
             "主要栏目：时事要闻、经济观察、文化生活、读者来信。", "邮局订阅，按月投递。",
             "本刊以普及科学知识、弘扬科学精神为宗旨，设有前沿动态、专家访谈、科普问答等栏目。",
             "适合小学三至六年级学生阅读。", "大16开，彩色印刷。"]


def title(i, foreign):
    if foreign and i % 2:
        return f"{FOREIGN[i % len(FOREIGN)]} No.{i}"
    suffix = KEYWORD if i % 100 < CONTAINS_PERCENT else OTHER_SUFFIX[(i // 3) % len(OTHER_SUFFIX)]
    return PREFIX[(i * 7 + i // 20) % len(PREFIX)] + MIDDLE[(i // 2 + i * 3) % len(MIDDLE)] + suffix + str(i)


def remark(i):
    if i % 4 == 1:
        return ""
    count = 8 + i % 5 if i % 5 == 0 else 1
    return "".join(SENTENCES[(i * 3 + k) % len(SENTENCES)] for k in range(count))


def row(table, i):
    f = i % len(FREQ)
    single = 0.5 + (i % 50) * 0.5
    annual = round(single * ISSUES[f], 2)
    values = {
        "报刊代号": {"POST": f"{1 + i % 98}-{i}", "NOPOST": f"ZB{i}", "POSTFOREIGN": f"W{i}"}[table],
        "报刊名称": title(i, table == "POSTFOREIGN"),
        "出版地": PLACES[(i * 5) % len(PLACES)],
        "分类": CATS[(i * 3 + i // 7) % len(CATS)],
        "出版日期": DATES[i % len(DATES)],
        "单价": f"{single:.2f}",
        "月价": "" if i % 5 == 3 else round(annual / 12, 2),
        "全年价": annual,
        "备注": remark(i),
        "刊期": FREQ[f],
        "报刊种类": SORTS[i % 2],
        "ISSN": f"{1000 + i % 9000:04d}-{(i * 37) % 10000:04d}",
        "国内统一刊号": f"CN {11 + i % 80}-{i % 10000:04d}/{'ABCDGNRZ'[i % 8]}",
    }
    return values


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder for the three CSV files")
    parser.add_argument("--rows", type=int, required=True, help="rows of POST (the first tab)")
    parser.add_argument("--other-rows", type=int, default=1000, help="rows of NOPOST and POSTFOREIGN")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for table in TABLES:
        with open(os.path.join(DEMO, table + ".csv"), encoding="utf-8", newline="") as demo:
            header = next(csv.reader(demo))
        count = args.rows if table == "POST" else args.other_rows
        with open(os.path.join(args.out, table + ".csv"), "w", encoding="utf-8", newline="") as out:
            writer = csv.writer(out, lineterminator="\n")
            writer.writerow(header)
            for i in range(count):
                values = row(table, i)
                writer.writerow([values[name] for name in header])


if __name__ == "__main__":
    main()
