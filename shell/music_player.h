// The music player inside the music canvas: the player picks a music file
// from the device (after the storage permission), plays, pauses and stops it.
// The device answers (picker result, permission answer) come on other threads
// and only queue work on the dispatcher; everything else runs on the main
// thread. One status line says what is happening, in the player's language.
// The last file that played is remembered and offered again at the next start
// while it still exists.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace tt {

class AudioSource;
class Button;
class Dispatcher;
class Image;
class Text;
class AudioPickerDemo;

// On a status text: a translated message and what follows it (a name, an
// ending), kept apart so the line follows a change of language. An empty key
// shows the tail alone.
class StatusLine : public Component {
public:
    std::string key, tail;

    void Show(std::string key, std::string tail = {});
    void Update() override { Refresh(); }
    // The status line of a text (made on first use); null for no text.
    static StatusLine* Of(Text* text);

private:
    void Refresh();
    int language_ = -2;  // the language it was drawn in
};

class PermissionTest : public Component {
public:
    static constexpr const char* kRead = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr const char* kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

    Text* permissionToCheckText = nullptr;  // optional
    Text* statusText = nullptr;             // optional
    Button* askPermissionButton = nullptr;  // optional; asks again after a refusal
    AudioPickerDemo* audioPicker = nullptr;
    std::vector<std::string> _permissions{kRead, kWrite};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool CheckPermission();
    void AskPermission();
    // The service's answer; may come on any thread.
    void HandlePermissions(bool val);
    void EnableDisableAskPermissionButton(bool enable);

private:
    bool registered_ = false;
    void Status(std::string key, std::string tail = {});
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AudioPickerDemo : public Component {
public:
    static constexpr const char* TAG = "[AudioPickerDemo]: ";

    Text* statusText = nullptr;
    AudioSource* audioSource = nullptr;
    PermissionTest* permission = nullptr;
    Button* lastMusicButton = nullptr;  // plays the remembered file again; hidden when there is none
    Text* lastMusicText = nullptr;
    Image* playIcon = nullptr;  // shows pause while the music plays

    std::string _filepath;  // "file://" + the chosen path, or empty
    AudioClipPtr _audioClip;
    std::string musicName;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void GetAudioFile();  // choose music: permission, then the picker
    void GetAudio();      // stops the music and opens the picker
    void PlayAudio();     // play / pause
    void StopAudio();
    void PlayLastMusic();  // the remembered file, through the same permission step

    void LoadAudio(const std::string& audioFilepath);
    void LoadAudioClipHandler(AudioClipPtr clip);
    void LoadAudioClipFailedHandler();
    // The picker's answer; may come on any thread.
    void OnHandleGetFilePath(const std::string& message, const std::string& filepath);
    // Called by the permission step once the player allowed it.
    void PermissionGranted();

    // The remembered file when it still exists, else empty.
    static std::string RememberedFile();

private:
    bool registered_ = false;
    void OfferLastMusic();
    void Status(std::string key, std::string tail = {});
    std::string pendingLast_;  // a remembered file waiting for the permission
    bool streamFailureShown_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tt
