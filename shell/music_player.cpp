/*
 * Lets the player choose a music file from the device, or take up the remembered one, and plays it
 * once permission is there. AudioPickerDemo asks PermissionTest first; if permission is missing,
 * the request waits and HandlePermissions continues it later through PermissionGranted. The path
 * then passes through LoadAudio to LoadAudioClipHandler, which stores it and starts the music.
 * Device callbacks hold a weak token of their component, and OnDestroy drops the token so that a
 * late answer does nothing.
 */
#include "shell/music_player.h"

#include <filesystem>
#include <system_error>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/device/clip_loader.h"
#include "platform/device/dispatcher.h"
#include "platform/device/file_picker.h"
#include "platform/device/permissions.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pictures.h"
#include "platform/ui/text.h"
#include "shell/anim_panel.h"
#include "shell/game_keys.h"
#include "shell/text_format.h"
#include "shell/translator.h"

namespace tt {

namespace {

// The music canvas kept across scenes is the first one made; a later copy
// removes itself before its first frame.
bool KeptCanvas(GameObject& o) {
    // The asking object may sit deep inside its canvas, while CanvasMusic is compared as a root,
    // so the climb to the top comes first.
    GameObject* root = &o;
    while (root->parent()) root = root->parent();
    // With no canvas kept yet, or the kept one destroyed, the asking canvas counts as the one that
    // stays.
    return !AnimPanel::CanvasMusic || AnimPanel::CanvasMusic == root || AnimPanel::CanvasMusic->destroyed();
}

// Without a translator the answer is -1, which still differs from the -2 a StatusLine starts with,
// so a line is drawn once even then.
int LanguageNow() { return Translator::instance ? Translator::instance->currentIndex() : -1; }

// Device answers may arrive after the component is gone: the queued work
// checks the token first.
template <class F>
void OnMainThread(const std::shared_ptr<bool>& alive, F work) {
    std::weak_ptr<bool> token = alive;
    // The token is tried when the work runs, not when it is queued: the component can be destroyed
    // in between, and work usually holds a raw pointer to it.
    Dispatcher::Instance().Enqueue([token, work] {
        if (token.lock()) work();
    });
}

}  // namespace

void StatusLine::Show(std::string k, std::string t) {
    key = std::move(k);
    tail = std::move(t);
    // Forgets the drawn language, so Refresh does not take its early return when the words changed
    // but the language did not.
    language_ = -2;
    Refresh();
}

void StatusLine::Refresh() {
    auto* text = gameObject().GetComponent<Text>();
    // Update comes here every frame; the text is rebuilt only after Show or when the language
    // index has changed.
    if (!text || language_ == LanguageNow()) return;
    language_ = LanguageNow();
    text->text = key.empty() ? tail : FormatText(Translator::Text(key), tail);
}

StatusLine* StatusLine::Of(Text* text) {
    if (!text) return nullptr;
    auto* line = text->gameObject().GetComponent<StatusLine>();
    return line ? line : &text->gameObject().AddComponent<StatusLine>();
}

// ---- PermissionTest ----

void PermissionTest::Awake() {
    EnableDisableAskPermissionButton(false);
    if (permissionToCheckText) {
        std::string list;
        for (const std::string& p : _permissions) list += "\n" + p;
        permissionToCheckText->text = list;
    }
}

void PermissionTest::Start() {
    // A music canvas brought by a later scene goes again at once; only the
    // one that stays listens to the device.
    if (!KeptCanvas(gameObject())) return;
    registered_ = true;
    PermissionService& service = PermissionService::Instance();
    service.SetDebug(false);
    std::weak_ptr<bool> token = alive_;
    // The listener is in place before Init, so an answer that comes from then on finds it.
    service.SetListener([this, token](bool granted) {
        if (token.lock()) HandlePermissions(granted);
    });
    service.Init();
}

void PermissionTest::OnDestroy() {
    *alive_ = false;
    alive_.reset();
    // A copy that did not register must leave the listener alone: it belongs to the kept canvas,
    // which would get no more answers.
    if (registered_) PermissionService::Instance().SetListener(nullptr);
}

// False means "not yet" rather than "refused": the request is already under way, and a later yes
// reaches the picker through HandlePermissions. A caller stops on false and does not ask again
// itself.
bool PermissionTest::CheckPermission() {
    Status("musicChecking");
    if (PermissionService::Instance().Check(_permissions)) {
        Status("musicEnabled");
        return true;
    }
    Status("musicDisabled");
    EnableDisableAskPermissionButton(true);
    AskPermission();
    return false;
}

void PermissionTest::AskPermission() {
    // Hidden while the question is open, so it is not asked twice; a refusal brings the button
    // back in HandlePermissions.
    EnableDisableAskPermissionButton(false);
    Status("musicAsking");
    PermissionService::Instance().Request(_permissions);
}

void PermissionTest::HandlePermissions(bool val) {
    Log::Info(FormatText("HandlePermissions: {0}", val ? "True" : "False"));
    OnMainThread(alive_, [this, val] {
        if (val) {
            Status("musicAllowed");
            EnableDisableAskPermissionButton(false);
            if (audioPicker) audioPicker->PermissionGranted();
        } else {
            Status("musicDenied");
            EnableDisableAskPermissionButton(true);
        }
    });
}

void PermissionTest::Status(std::string key, std::string tail) {
    if (StatusLine* line = StatusLine::Of(statusText)) line->Show(std::move(key), std::move(tail));
}

void PermissionTest::EnableDisableAskPermissionButton(bool enable) {
    if (!askPermissionButton) return;
    askPermissionButton->interactable = enable;
    askPermissionButton->gameObject().SetActive(enable);  // only after a refusal
}

// ---- AudioPickerDemo ----

void AudioPickerDemo::Start() {
    if (!KeptCanvas(gameObject())) return;
    registered_ = true;
    FilePicker& picker = FilePicker::Instance();
    picker.Init();
    picker.SetDebug(false);
    std::weak_ptr<bool> token = alive_;
    picker.SetResultCallback([this, token](const std::string& message, const std::string& path) {
        if (token.lock()) OnHandleGetFilePath(message, path);
    });
    OfferLastMusic();
}

void AudioPickerDemo::Update() {
    // A song whose decoding broke off part-way says so like one that never loaded.
    if (_audioClip && !streamFailureShown_ && !_audioClip->failure().empty()) {
        // Set before the report, so a broken clip is reported once and not every frame;
        // LoadAudioClipHandler clears it for the next clip.
        streamFailureShown_ = true;
        Log::Warn(std::string(TAG) + " " + _audioClip->failure());
        LoadAudioClipFailedHandler();
    }
    if (!playIcon || !audioSource) return;
    PictureRef want = ui::IconPicture(audioSource->isPlaying() ? ui::Icon::Pause : ui::Icon::Play);
    if (playIcon->picture != want) playIcon->picture = want;
}

void AudioPickerDemo::OnDestroy() {
    *alive_ = false;
    alive_.reset();
    if (registered_) FilePicker::Instance().SetResultCallback(nullptr);
}

std::string AudioPickerDemo::RememberedFile() {
    if (!SaveStore::HasCurrent()) return {};
    std::string path = SaveStore::Current().GetString(keys::kMusicFile);
    std::error_code ec;
    // The error_code form makes a path that cannot be examined count as no file instead of
    // throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return {};
    return path;
}

void AudioPickerDemo::OfferLastMusic() {
    std::string last = RememberedFile();
    if (lastMusicButton) lastMusicButton->gameObject().SetActive(!last.empty());
    if (lastMusicText && !last.empty()) lastMusicText->text = FormatText(Translator::Text("musicLast"), FileStem(last));
}

void AudioPickerDemo::GetAudioFile() {
    // An earlier PlayLastMusic may still be waiting for its answer; if its path stayed here,
    // PermissionGranted would play that file instead of opening the picker.
    pendingLast_.clear();
    if (permission && permission->CheckPermission()) GetAudio();
}

void AudioPickerDemo::PlayLastMusic() {
    std::string last = RememberedFile();
    // The file may have gone since the button was shown; offering again hides the button.
    if (last.empty()) return OfferLastMusic();
    // Filled before the check, because PermissionGranted tells the two requests apart by it: a
    // path plays that file, an empty string opens the picker.
    pendingLast_ = last;
    if (permission && !permission->CheckPermission()) return;  // continues once allowed
    PermissionGranted();
}

void AudioPickerDemo::PermissionGranted() {
    if (pendingLast_.empty()) return GetAudio();
    std::string path = std::move(pendingLast_);
    // A moved-from string has no guaranteed content, so it is emptied explicitly; a leftover would
    // play this file again at the next grant.
    pendingLast_.clear();
    // PlayAudio is a toggle, so the source is stopped first to make the loaded clip start rather
    // than pause.
    if (audioSource) audioSource->Stop();
    _filepath = "file://" + path;
    Status("musicLocal", _filepath);
    LoadAudio(_filepath);
}

void AudioPickerDemo::GetAudio() {
    if (audioSource) audioSource->Stop();
    FilePicker::Instance().OpenAudioPicker();
}

void AudioPickerDemo::OnHandleGetFilePath(const std::string& message, const std::string& filepath) {
    OnMainThread(alive_, [this, message, filepath] {
        // An empty path means no file came back; the picker's message is then shown in its place
        // and nothing is loaded.
        _filepath = filepath.empty() ? std::string() : "file://" + filepath;
        if (!statusText) return;
        if (_filepath.empty()) {
            Status("musicLocal", message);
            return;
        }
        Status("musicLocal", _filepath);
        LoadAudio(_filepath);
    });
}

void AudioPickerDemo::LoadAudio(const std::string& audioFilepath) {
    std::string ending = FileEnding(audioFilepath);
    AudioKind kind = AudioKindForEnding(ending);
    musicName = FileStem(audioFilepath);
    if (kind == AudioKind::Unknown) {
        Status("musicUnsupported", ending);
        return;
    }
    Status("musicLoading");
    std::weak_ptr<bool> token = alive_;
    // The outcome comes later through one of the two callbacks, and each checks the token because
    // the component may be destroyed while the file loads.
    StartRoutine(LoadClip(
        audioFilepath, kind,
        [this, token](AudioClipPtr clip) {
            if (token.lock()) LoadAudioClipHandler(std::move(clip));
        },
        [this, token](const std::string&) {
            if (token.lock()) LoadAudioClipFailedHandler();
        }));
}

void AudioPickerDemo::LoadAudioClipHandler(AudioClipPtr clip) {
    _audioClip = clip;
    streamFailureShown_ = false;
    if (audioSource) audioSource->clip = clip;
    // Remembered only once it played: a file that fails is not offered again.
    const std::string scheme = "file://";
    if (SaveStore::HasCurrent() && _filepath.starts_with(scheme))
        SaveStore::Current().SetString(keys::kMusicFile, _filepath.substr(scheme.size()));
    // Comes after the save, because it reads the saved path back to name this file on the button.
    OfferLastMusic();
    PlayAudio();
}

// Serves both a load that failed and a clip whose decoding broke off later, which Update reports.
void AudioPickerDemo::LoadAudioClipFailedHandler() {
    Log::Warn(std::string(TAG) + " Failed to load AudioClip filepath: " + _filepath);
    Status("musicError", _filepath);
}

void AudioPickerDemo::PlayAudio() {
    if (!audioSource || !audioSource->clip) {
        Log::Info(std::string(TAG) + "play audio failed audio clip is null");
        Status("musicChooseFirst");
        return;
    }
    // One button does both jobs: a playing source is paused, and in any other state it is started
    // below.
    if (audioSource->isPlaying()) {
        audioSource->Pause();
        Status("musicPaused", musicName);
        return;
    }
    audioSource->Play();
    Status("", musicName);
    Log::Info(std::string(TAG) + "play audio");
}

void AudioPickerDemo::Status(std::string key, std::string tail) {
    if (StatusLine* line = StatusLine::Of(statusText)) line->Show(std::move(key), std::move(tail));
}

void AudioPickerDemo::StopAudio() {
    if (audioSource) audioSource->Stop();
}

}  // namespace tt
