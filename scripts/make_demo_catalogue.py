#!/usr/bin/env python3
"""Writes the demo catalogue (data/demo/*.csv): a few hundred made-up but
realistic-looking periodicals per table. Deterministic (fixed seed)."""
import csv
import os
import random

random.seed(20261215)
OUT = os.path.join(os.path.dirname(__file__), "..", "data", "demo")

PLACES = ["北京", "上海", "天津", "重庆", "广州", "南京", "杭州", "武汉", "成都", "西安", "沈阳", "长沙",
          "济南", "郑州", "福州", "昆明", "合肥", "南昌", "石家庄", "哈尔滨", "兰州", "太原"]
CATS = ["综合类报纸", "经济与管理", "文学艺术", "少年儿童读物", "教育", "医药卫生", "科学技术", "农业",
        "法律", "体育", "生活与时尚", "历史地理", "计算机与互联网", "军事", "语言文字", "哲学社会科学"]
FREQ = ["日刊", "周刊", "周二刊", "周三刊", "旬刊", "半月刊", "月刊", "双月刊", "季刊"]
ISSUES_PER_YEAR = {"日刊": 300, "周刊": 52, "周二刊": 104, "周三刊": 156, "旬刊": 36, "半月刊": 24,
                   "月刊": 12, "双月刊": 6, "季刊": 4}
SORTS = ["报纸", "期刊"]
PREFIX = ["中国", "人民", "当代", "现代", "大众", "青年", "少年", "科学", "环球", "文化", "城市", "家庭",
          "健康", "法制", "经济", "农村", "读者", "教育", "时代", "南方", "北方", "民族", "国际", "艺术"]
SUFFIX = ["日报", "晚报", "周刊", "画报", "文摘", "导报", "研究", "学报", "月刊", "杂志", "天地", "之友",
          "参考", "世界", "论坛", "博览", "时报", "文艺", "生活", "故事会", "评论", "动态"]
MIDDLE = ["", "", "", "科技", "财经", "教育", "卫生", "体育", "文学", "电脑", "旅游", "摄影", "书法",
          "音乐", "美术", "园艺", "汽车", "数学", "英语", "作文", "历史", "地理", "军事", "法律"]
FOREIGN = ["Time", "Newsweek", "The Economist", "National Geographic", "Nature", "Science", "Vogue",
           "Reader's Digest", "Scientific American", "The Lancet", "Forbes", "Fortune", "Wired",
           "The New Yorker", "Harvard Business Review", "IEEE Spectrum", "BBC Wildlife", "Elle",
           "Popular Science", "MIT Technology Review", "The Atlantic", "Der Spiegel", "Le Monde",
           "Asahi Shimbun", "South China Morning Post", "Ming Pao", "Commercial Times", "Wen Wei Po"]
REMARKS = [
    "", "", "", "面向广大读者，内容丰富，图文并茂。",
    "本刊以普及科学知识、弘扬科学精神为宗旨，设有前沿动态、专家访谈、科普问答等栏目，适合中学以上文化程度的读者阅读。",
    "全国中文核心期刊。", "国内外公开发行，逢周一、周四出版。", "大16开，彩色印刷。",
    "主要栏目：时事要闻、经济观察、文化生活、读者来信。每期另附赠学习手册一册，欢迎各级学校、图书馆订阅。",
    "该报为地方综合性日报，及时报道国内外重大新闻，兼顾本地民生、文化与体育，是了解当地社会发展的重要窗口。订户凭订阅单可免费参加读者俱乐部活动，详情请咨询当地邮局或发行站。",
    "邮局订阅，按月投递。", "含合订本。", "适合小学三至六年级学生阅读。",
]

used_titles = set()


def title(foreign=False):
    while True:
        if foreign:
            t = random.choice(FOREIGN) + random.choice(
                ["", " (Asia Edition)", " (US Edition)", " (UK Edition)", " (Europe Edition)", " 中文版",
                 " 繁体版", " Weekly", " Digest", " Special Issues", " Kids", " Junior"])
        else:
            t = random.choice(PREFIX) + random.choice(MIDDLE) + random.choice(SUFFIX)
        if t not in used_titles:
            used_titles.add(t)
            return t


def price_row(freq):
    issues = ISSUES_PER_YEAR[freq]
    single = random.choice([0.5, 0.8, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0, 15.0, 18.0, 25.0])
    annual = round(single * issues, 2)
    monthly = round(annual / 12, 2) if random.random() < 0.8 else ""
    return f"{single:.2f}", monthly, annual


def cn_number(i):
    return f"CN {random.randint(11, 65)}-{random.randint(1, 1999):04d}/{random.choice('GKNRZIJ')}"


def issn():
    return f"{random.randint(1000, 9999)}-{random.randint(100, 999)}{random.choice('0123456789X')}"


def rows(kind, count):
    out = []
    codes = set()
    for i in range(count):
        foreign = kind == 2
        freq = random.choice(FREQ)
        if kind == 0:
            code = f"{random.randint(1, 89)}-{random.randint(1, 999)}"
        elif kind == 1:
            code = f"ZB{random.randint(100, 999)}"
        else:
            code = f"{random.choice('DQWX')}{random.randint(100, 9999)}"
        if code in codes:
            continue
        codes.add(code)
        single, monthly, annual = price_row(freq)
        if foreign:
            annual = round(annual * 6, 2)
            monthly = round(annual / 12, 2) if monthly != "" else ""
        out.append({
            "报刊代号": code,
            "报刊名称": title(foreign),
            "出版地": random.choice(PLACES if not foreign else ["香港", "澳门", "台北", "纽约", "伦敦", "东京", "巴黎", "柏林"]),
            "分类": random.choice(CATS),
            "出版日期": random.choice(["每日", "周一", "周三", "周五", "每月1日", "每月15日", "单月10日", "季末"]),
            "单价": single,
            "月价": monthly,
            "全年价": annual,
            "备注": random.choice(REMARKS),
            "刊期": freq,
            "报刊种类": random.choice(SORTS),
            "国内统一刊号": cn_number(i) if not foreign or random.random() < 0.3 else "",
            "ISSN": issn(),
        })
    return out


FIELDS = ["报刊代号", "报刊名称", "出版地", "分类", "出版日期", "单价", "月价", "全年价", "备注", "刊期", "报刊种类"]
TABLES = [("POST", FIELDS + ["国内统一刊号"], 320),
          ("NOPOST", FIELDS + ["ISSN", "国内统一刊号"], 240),
          ("POSTFOREIGN", FIELDS + ["国内统一刊号", "ISSN"], 180)]

os.makedirs(OUT, exist_ok=True)
for kind, (table, fields, count) in enumerate(TABLES):
    with open(os.path.join(OUT, table + ".csv"), "w", newline="", encoding="utf-8") as f:
        w = csv.DictWriter(f, fieldnames=fields, extrasaction="ignore", lineterminator="\n")
        w.writeheader()
        for r in rows(kind, count):
            w.writerow(r)
