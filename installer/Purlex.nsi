; Purlex setup and uninstaller. The build makes it once per tree
; (installer/CMakeLists.txt):
;   makensis -DVERSION=1.2.3.4 -DARCH=x64|x86 -DFILES=<file list> -DOUTFILE=<setup>
;            -DX64_SETUP=<name of the x64 setup> Purlex.nsi
; Exit codes (also in the README): 0 done, 1 cancelled, 2 stopped by an error,
; 3 wrong setup for this Windows, 4 administrator rights needed,
; 5 Purlex is running and did not close.

Unicode true
!if "${ARCH}" == "x64"
  Target amd64-unicode
!else if "${ARCH}" == "x86"
  Target x86-unicode
!else
  !error "ARCH must be x64 or x86"
!endif
SetCompressor /SOLID lzma
ManifestSupportedOS all

!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh
!include MUI2.nsh
!include "${FILES}"

!define PRODUCT "Purlex"
!define PUBLISHER "Corvane Software"
!define PROGRAM "purlex.exe"
!define UNINSTALLER "uninstall.exe"
!define LINK "Purlex.lnk"
!define WINDOW_CLASS "Purlex"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Purlex"
; Written by the program itself while it runs; an uninstall removes them too.
!define IE_BUTTON_KEY "Software\Microsoft\Internet Explorer\Extensions\{B391C922-F179-404B-8EBF-916511AA77E2}"
!define RUNONCE_KEY "Software\Microsoft\Windows\CurrentVersion\RunOnce"
!define RUNONCE_VALUE "Brisq Action"
!define TASK_FILE "brisqaction.tsk"
!define SHELL_EXTENSION_KEY "*\shellex\ContextMenuHandlers\Erasix"
!define FOLDER_EXTENSION_KEY "Directory\shellex\ContextMenuHandlers\Erasix"

!define EXIT_WRONG_WINDOWS 3
!define EXIT_NOT_ADMIN 4
!define EXIT_STILL_RUNNING 5

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
!if "${ARCH}" == "x64"
  InstallDir "$PROGRAMFILES64\${PRODUCT}"
!else
  InstallDir "$PROGRAMFILES\${PRODUCT}"
!endif
; An upgrade goes where the last install went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup (${ARCH})"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright (C) ${PUBLISHER}"

!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Setup and uninstaller work on the folders of all users and, in the 64-bit
; build, on the 64-bit registry.
!macro UseMachineViews
  SetShellVarContext all
  !if "${ARCH}" == "x64"
    SetRegView 64
  !endif
!macroend

!macro RequireAdministrator
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_ICONSTOP "Administrator rights are needed to change ${PRODUCT} on this computer." /SD IDOK
    SetErrorLevel ${EXIT_NOT_ADMIN}
    Quit
  ${EndIf}
!macroend

; ClosePurlex / un.ClosePurlex: asks every running Purlex (its main window has
; the class "Purlex") to close, as its own "uninstall" command does, and waits
; until its process has ended, so its files can be replaced or removed and the
; settings it saves on the way out are complete. A Purlex that refuses (a wash
; is running) is asked again on Retry; pushes 1 when none runs any more, else 0.
!macro DefineClosePurlex un
Function ${un}ClosePurlex
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $3 0
  ${Do}
    FindWindow $0 "${WINDOW_CLASS}"
    ${If} $0 == 0
      StrCpy $3 1
      ${Break}
    ${EndIf}
    System::Call "user32::GetWindowThreadProcessId(p r0, *i .r1) i"
    System::Call "kernel32::OpenProcess(i 0x00100000, i 0, i r1) p .r2"  ; SYNCHRONIZE
    System::Call "user32::PostMessage(p r0, i 0x0010, p 0, p 0)"        ; WM_CLOSE
    ${If} $2 != 0
      System::Call "kernel32::WaitForSingleObject(p r2, i 15000) i"
      System::Call "kernel32::CloseHandle(p r2)"
    ${Else}
      ; No access to its process: wait for the window instead.
      StrCpy $1 0
      ${Do}
        Sleep 100
        IntOp $1 $1 + 1
        ${IfThen} $1 >= 150 ${|} ${ExitDo} ${|}
        System::Call "user32::IsWindow(p r0) i .r2"
      ${LoopUntil} $2 == 0
    ${EndIf}
    System::Call "user32::IsWindow(p r0) i .r2"
    ${If} $2 == 0
      ${Continue}
    ${EndIf}
    ; Still there: it refuses to close while it washes.
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${PRODUCT} is still running and does not close (a wash may be running).$\r$\nClose it, then choose Retry." \
      /SD IDCANCEL IDRETRY retry
    ${Break}
    retry:
  ${Loop}
  StrCpy $0 $3
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd
!macroend
!insertmacro DefineClosePurlex ""
!insertmacro DefineClosePurlex "un."

!macro ClosePurlexOrStop un
  Call ${un}ClosePurlex
  Pop $0
  ${If} $0 != 1
    SetErrorLevel ${EXIT_STILL_RUNNING}
    Abort "${PRODUCT} is still running."
  ${EndIf}
!macroend

Function .onInit
  !if "${ARCH}" == "x86"
    ${If} ${RunningX64}
      MessageBox MB_ICONSTOP "This setup is for 32-bit Windows.$\r$\nOn this 64-bit Windows, please install ${PRODUCT} with ${X64_SETUP}." /SD IDOK
      SetErrorLevel ${EXIT_WRONG_WINDOWS}
      Quit
    ${EndIf}
  !endif
  !insertmacro RequireAdministrator
  !insertmacro UseMachineViews
FunctionEnd

Section "${PRODUCT}" SectionProgram
  SectionIn RO
  !insertmacro ClosePurlexOrStop ""
  SetOutPath "$INSTDIR"
  ; purlex.ini and the logs are the user's: an upgrade leaves them as they are.
  !insertmacro PurlexInstallFiles
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortCut "$SMPROGRAMS\${LINK}" "$INSTDIR\${PROGRAM}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ; A quoted path, then the arguments: the form "purlex.exe uninstall" reads.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SectionProgram} $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Desktop shortcut" SectionDesktop
  CreateShortCut "$DESKTOP\${LINK}" "$INSTDIR\${PROGRAM}"
SectionEnd

; --- Uninstaller ------------------------------------------------------------

Var KeepSettings

Function un.onInit
  !insertmacro RequireAdministrator
  !insertmacro UseMachineViews
  ; Settings and logs stay unless the user says otherwise (or /PURGE asks).
  StrCpy $KeepSettings 1
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/PURGE" $1
  ${IfNot} ${Errors}
    StrCpy $KeepSettings 0
  ${EndIf}
FunctionEnd

; Removes a shortcut named Purlex.lnk only when it starts this installation's
; program: the same name elsewhere may be the user's own.
Function un.RemoveOwnLink
  Exch $0  ; path of the link
  Push $1
  Push $2
  Push $3
  ${If} ${FileExists} "$0"
    StrCpy $3 ""
    System::Call "ole32::CoCreateInstance(g '{00021401-0000-0000-C000-000000000046}', p 0, i 1, \
                  g '{000214F9-0000-0000-C000-000000000046}', *p .r1) i .r2"  ; ShellLink, IShellLinkW
    ${If} $2 == 0
      System::Call "$1->0(g '{0000010B-0000-0000-C000-000000000046}', *p .r2) i"  ; IPersistFile
      System::Call "$2->5(w r0, i 0) i .r3"                                        ; Load
      ${If} $3 == 0
        System::Call "$1->3(w .r3, i ${NSIS_MAX_STRLEN}, p 0, i 0) i"           ; GetPath
      ${Else}
        StrCpy $3 ""
      ${EndIf}
      System::Call "$2->2()"
      System::Call "$1->2()"
    ${EndIf}
    ${If} $3 == "$INSTDIR\${PROGRAM}"
      Delete "$0"
    ${EndIf}
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

!macro RemoveOwnLink path
  Push "${path}"
  Call un.RemoveOwnLink
!macroend

; The links of this setup (start menu, desktop) and of the program's options
; (desktop, start-up), for all users and for the user who uninstalls.
!macro RemoveOwnLinks
  !insertmacro RemoveOwnLink "$SMPROGRAMS\${LINK}"
  !insertmacro RemoveOwnLink "$DESKTOP\${LINK}"
  !insertmacro RemoveOwnLink "$SMSTARTUP\${LINK}"
!macroend

Section "Uninstall"
  !insertmacro ClosePurlexOrStop "un."
  System::Call "ole32::CoInitialize(p 0)"

  ; The extension removes its class and both menu keys; the menu keys go
  ; anyway, so Explorer never offers a command whose library is gone.
  ${If} ${FileExists} "$INSTDIR\BrisqAction.dll"
    ExecWait '"$SYSDIR\regsvr32.exe" /s /u "$INSTDIR\BrisqAction.dll"'
  ${EndIf}
  DeleteRegKey HKCR "${SHELL_EXTENSION_KEY}"
  DeleteRegKey HKCR "${FOLDER_EXTENSION_KEY}"
  DeleteRegKey HKLM "${IE_BUTTON_KEY}"
  ; The deferred shred runs from that value; without it the task file is void.
  DeleteRegValue HKLM "${RUNONCE_KEY}" "${RUNONCE_VALUE}"
  Delete "$INSTDIR\${TASK_FILE}"

  SetShellVarContext current
  !insertmacro RemoveOwnLinks
  SetShellVarContext all
  !insertmacro RemoveOwnLinks

  !insertmacro PurlexRemoveFiles
  ${If} $KeepSettings == 1
    MessageBox MB_YESNO|MB_ICONQUESTION \
      "Keep your ${PRODUCT} settings and activity logs?$\r$\n(purlex.ini, purlex.log and brisqaction.log in $INSTDIR)" \
      /SD IDYES IDYES +2
    StrCpy $KeepSettings 0
  ${EndIf}
  ${If} $KeepSettings == 0
    Delete "$INSTDIR\purlex.ini"
    Delete "$INSTDIR\purlex.log"
    Delete "$INSTDIR\brisqaction.log"
  ${EndIf}
  Delete "$INSTDIR\${UNINSTALLER}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; Only an empty folder goes: whatever else is in it was not installed.
  RMDir /REBOOTOK "$INSTDIR"
SectionEnd
