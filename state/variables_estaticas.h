// Run-time variables that live while the process runs and survive scene loads. Never saved.
// Everything starts at 0 / false when the process starts.
#pragma once

class VariablesEstaticas {
 public:
  VariablesEstaticas() = delete;

  // Hairs the previous grooming tool prepared (cream, paint) that the next tool takes over.
  static inline int pelosBlancos = 0;
  // Index of the current step of the level's grooming-tool sequence (0 again after the last).
  static inline int herramientaActual = 0;
  // Seconds accumulated towards the next in-level idle-income payment.
  static inline int TiempoAcumulado = 0;
  // The tool sequence has just passed the face-mask step (shifts the progress strip by one).
  static inline bool SuUsoLaMasca = false;
  // Stacking offsets of the change bills of 10 and of 20 laid on the table.
  static inline float Offset = 0.0f;
  static inline float Offset20 = 0.0f;
  // The player has pressed a change bill in this level (switches off the hint glow).
  static inline bool CheckApagarBrillo = false;
  // A shaving tool touches the face (the orbiting camera turns slower).
  static inline bool CheckAfeitando = false;
  // The time away before this launch has been measured (the launch counts as a return once).
  static inline bool regresoMedido = false;

  // The reset the end-of-level step does before it loads the next scene.
  static void ReiniciarFinDeNivel() {
    Offset = 0.0f;
    Offset20 = 0.0f;
    CheckApagarBrillo = false;
    SuUsoLaMasca = false;
    pelosBlancos = 0;
  }

  // Back to the values of a fresh process (tests and the scenario runner start here).
  static void ReiniciarProceso() {
    ReiniciarFinDeNivel();
    herramientaActual = 0;
    TiempoAcumulado = 0;
    CheckAfeitando = false;
    regresoMedido = false;
  }
};
