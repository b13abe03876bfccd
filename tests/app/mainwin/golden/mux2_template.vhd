COMPONENT MUX2
  PORT (
    A,B,S : IN STD_LOGIC;
    Y : OUT STD_LOGIC
  );
END COMPONENT;

__instance: MUX2
PORT MAP (
   Y => __output1,A => __input1,B => __input2,S => __input3

)

