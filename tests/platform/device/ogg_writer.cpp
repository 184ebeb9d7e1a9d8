/*
 * Encodes mono float samples to an Ogg Vorbis file. The three Vorbis headers are written first,
 * then the samples are fed in small blocks, and the packets that come out are gathered into Ogg
 * pages. A feed of zero samples marks the end and drains the encoder.
 */
#include "tests/platform/device/ogg_writer.h"

#include <cstdlib>
#include <fstream>
#include <vorbis/vorbisenc.h>

namespace tt::testing {

// Gives false when the file cannot be opened or the encoder refuses the settings, otherwise the
// state of the output stream.
bool WriteOgg(const std::filesystem::path& path, const std::vector<float>& mono, int rate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.4f) != 0) return false;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_page og;
    ogg_packet op, comm, code;
    auto writePage = [&] {
        out.write(reinterpret_cast<char*>(og.header), og.header_len);
        out.write(reinterpret_cast<char*>(og.body), og.body_len);
    };
    vorbis_analysis_headerout(&vd, &vc, &op, &comm, &code);
    ogg_stream_packetin(&os, &op);
    ogg_stream_packetin(&os, &comm);
    // The flush that follows forces out a part-filled page, so the audio begins on a new page as
    // the format requires.
    ogg_stream_packetin(&os, &code);
    while (ogg_stream_flush(&os, &og)) writePage();

    std::size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // pos never passes the size, so the subtraction cannot wrap. For 2500 samples the blocks
        // are 1024, 1024, 452 and then 0.
        std::size_t n = std::min<std::size_t>(1024, mono.size() - pos);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) buf[0][i] = mono[pos + i];
            pos += n;
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));  // 0: end of stream
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    writePage();
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // Ends the loop even if no page carried the end mark.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &og)) writePage();
            eos = true;
        }
    }
    // The order matters: the block and encoder state refer to vi, so it is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return static_cast<bool>(out);
}

}  // namespace tt::testing
