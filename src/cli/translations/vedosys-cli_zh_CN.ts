<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>vedosys-cli</name>
    <message>
        <source>dropped from the catalogue</source>
        <translation>目录中已没有</translation>
    </message>
    <message>
        <source>effect per kind:</source>
        <translation>各类报刊的影响：</translation>
    </message>
    <message>
        <source>%1 orders, %2 price changes, %3 dropped</source>
        <translation>%1 个订单，%2 个价格变化，%3 个已不在目录中</translation>
    </message>
    <message>
        <source>dry run: %1 not changed</source>
        <translation>只是预演：%1 没有改动</translation>
    </message>
</context>
</TS>
