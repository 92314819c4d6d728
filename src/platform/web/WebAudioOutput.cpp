/*
 * Plays short mono clips through Web Audio. The C++ side hands out clip numbers and checks
 * arguments, while the page holds the samples, the context and the buffers in
 * Module.tavorineAudio. The constructor must run first, since adding and playing both read that
 * object.
 */
#include "platform/web/WebAudioOutput.h"

#include <emscripten.h>

#include <algorithm>

// The page keeps the clips as float samples and makes their buffers once the context exists.
// clang-format off
EM_JS(void, tavorine_audio_start, (), {
    if (Module.tavorineAudio) {
        return;
    }
    const audio = { context: null, clips: [], buffers: [], played: 0 };
    Module.tavorineAudio = audio;
    const wake = () => {
        if (!audio.context) {
            const Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) {
                return;
            }
            audio.context = new Context();
        }
        if (audio.context.state === "suspended") {
            audio.context.resume().catch(() => {});
        }
    };
    for (const type of ["pointerdown", "touchstart", "keydown"]) {
        // The listeners stay installed, so a later gesture also resumes a context that has been
        // suspended since. Capturing on the window lets them run before the handlers of the
        // elements inside it.
        window.addEventListener(type, wake, { capture: true, passive: true });
    }
});

EM_JS(void, tavorine_audio_add, (int id, int rate, const short* samples, int count), {
    const data = new Float32Array(count);
    const source = HEAP16.subarray(samples >> 1, (samples >> 1) + count);
    for (let i = 0; i < count; ++i) {
        // Scales 16-bit samples to the float range of Web Audio: -32768 becomes -1 and 16384
        // becomes 0.5. The result is a copy, so the page does not depend on the caller's samples
        // afterwards.
        data[i] = source[i] / 32768;
    }
    Module.tavorineAudio.clips[id] = { rate: rate, data: data };
});

EM_JS(void, tavorine_audio_play, (int id, float volume), {
    const audio = Module.tavorineAudio;
    const clip = audio.clips[id];
    if (!audio.context || audio.context.state !== "running" || !clip || clip.data.length === 0) {
        return;
    }
    let buffer = audio.buffers[id];
    if (!buffer) {
        buffer = audio.context.createBuffer(1, clip.data.length, clip.rate);
        buffer.copyToChannel(clip.data, 0);
        audio.buffers[id] = buffer;
    }
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    const gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(audio.context.destination);
    source.start();
    audio.played++;
});
// clang-format on

namespace Platform {

WebAudioOutput::WebAudioOutput() {
    tavorine_audio_start();
}

int WebAudioOutput::AddClip(const AudioClip& clip) {
    const int id = clips++;
    const int rate = std::clamp(clip.SampleRate, 3000, 384000); // what an audio buffer accepts
    tavorine_audio_add(id, rate, clip.Samples.data(), static_cast<int>(clip.Samples.size()));
    return id;
}

void WebAudioOutput::PlayOneShot(int clip, float volume) {
    if (clip < 0 || clip >= clips) {
        return;
    }
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (clamped <= 0.0f) {
        return;
    }
    tavorine_audio_play(clip, clamped);
}

} // namespace Platform
