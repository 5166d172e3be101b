#include <pb/pb_unicode_normal_form.h>
#include <pb/cxx/string.hpp>

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <utf8proc.h>

#include <cstdlib>

namespace {

/// About 100 kB in five scripts. All is in NFC but one word in each paragraph.
std::string mixedText() {
    std::string text;
    while (text.size() < 100'000) {
        text +=
            "The appliance keeps its configuration in one store, and answers over TLS. "
            "Größere Änderungen werden erst nach dem Neustart wirksam. "
            "Сетевой интерфейс получил новый адрес. Η ζώνη ώρας άλλαξε. "
            "ホスト名を変更しました。时区已更新。🙂 Cafe\u0301.\n";
    }
    return text;
}

void utf8Decode(benchmark::State& state) {
    const std::string text = mixedText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pb::string(text).get());
    }
}
BENCHMARK(utf8Decode);

void iconvDecode(benchmark::State& state) {
    std::string text = mixedText();
    std::wstring decoded(text.size(), L'\0');
    // wchar_t is the library's internal form, so this is its fastest conversion.
    const iconv_t converter = iconv_open("WCHAR_T", "UTF-8");
    for (auto _ : state) {
        char* in = text.data();
        char* out = reinterpret_cast<char*>(decoded.data());
        size_t inLeft = text.size();
        size_t outLeft = decoded.size() * sizeof(wchar_t);
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != 0) {
            state.SkipWithError("iconv failed");
        }
    }
    iconv_close(converter);
}
BENCHMARK(iconvDecode);

void nfc(benchmark::State& state) {
    const Ref text = pb::string(mixedText());
    for (auto _ : state) {
        Ref string = text;
        pbStringNormalize(string.slot(), PB_UNICODE_NORMAL_FORM_C);
    }
}
BENCHMARK(nfc);

/// The reference's own form of text is UTF-8; this adds our conversions from it and back.
void nfcOfUtf8(benchmark::State& state) {
    const std::string text = mixedText();
    for (auto _ : state) {
        Ref string = pb::string(text);
        pbStringNormalize(string.slot(), PB_UNICODE_NORMAL_FORM_C);
        benchmark::DoNotOptimize(pb::utf8(string));
    }
}
BENCHMARK(nfcOfUtf8);

void utf8procNfc(benchmark::State& state) {
    const std::string text = mixedText();
    for (auto _ : state) {
        std::free(utf8proc_NFC(reinterpret_cast<const uint8_t*>(text.c_str())));
    }
}
BENCHMARK(utf8procNfc);

}  // namespace
