#pragma once

class QCommandLineParser;
struct CliStreams;

// makedb: builds an encrypted database from a catalogue folder.
// search: lists catalogue rows as tab-separated text.
// update-catalogue: replaces the catalogue of vedosys.gdb, keeping the orders.
namespace CatalogueCli {

void setupMakedb(QCommandLineParser& parser);
int makedb(const QCommandLineParser& parser, CliStreams& io);
void setupSearch(QCommandLineParser& parser);
int search(const QCommandLineParser& parser, CliStreams& io);
// categories: each catalogue's 分类 with its number of rows.
void setupCategories(QCommandLineParser& parser);
int categories(const QCommandLineParser& parser, CliStreams& io);
void setupUpdateCatalogue(QCommandLineParser& parser);
int updateCatalogue(const QCommandLineParser& parser, CliStreams& io);

} // namespace CatalogueCli
