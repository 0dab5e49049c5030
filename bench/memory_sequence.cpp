// Peak resident memory of the program's usual work on a large picture, offscreen: open it,
// add three layers, give each a 200 x 200 region and one mask (as the edit panel does),
// then save it with a key. memory_sequence PICTURE.jpg OUT.jpg prints
// "peak_kib SAVE_NS SAVE_FAULTS WIDTH HEIGHT".
#include "bench/window_harness.h"
#include "engine/cp_mask.h"
#include "engine/edit_image.h"
#include "engine/masks.h"

#include <QElapsedTimer>
#include <QLineEdit>

#include <cstdio>

using korimo::bench::selfUsage;

int main(int argc, char **argv)
{
    using korimo::bench::WindowHarness;
    if (!WindowHarness::checkUsage(argc, 2, "memory_sequence PICTURE.jpg OUT.jpg"))
        return 2;
    WindowHarness harness(argc, argv);
    if (!harness.open(argv[1]))
        return 1;
    korimo::TMainForm &form = harness.form();
    korimo::EditImage &doc = *form.Document;
    using Mask = void (*)(korimo::EditImage &);
    const Mask masks[3] = { korimo::ApplyFLMask, korimo::ApplyQ0Mask,
        [](korimo::EditImage &img) { korimo::ApplyCPMask(img, "KORIMO"); } };
    for (int layer = 1; layer <= 3; ++layer) {
        if (doc.AddLayer() != 0)
            return 1;
        doc.SelectLayer(layer);
        const int32_t left = doc.Width / 4 * layer - 100, top = doc.Height / 2 - 100;
        doc.WorkRect = { left, top, left + 200, top + 200 };
        doc.SetRegionRect(false);
        doc.WorkRect = { left, top, left + 200, top + 200 };
        doc.TakeSnapshot();
        masks[layer - 1](doc);
    }
    doc.SelectLayer(0);
    doc.SetVisibleBits(0b1111);
    form.Modified = true;
    form.ConfKey->setText(QStringLiteral("benchmark"));
    const rusage before = selfUsage();
    QElapsedTimer clock;
    clock.start();
    if (!form.SaveFile(QString::fromLocal8Bit(argv[2])))
        return 1;
    const qint64 ns = clock.nsecsElapsed();
    const rusage after = selfUsage();
    std::printf("%ld %lld %ld %d %d\n", after.ru_maxrss, static_cast<long long>(ns),
        after.ru_minflt - before.ru_minflt, doc.Width, doc.Height);
    return 0;
}
